import { matchesSearch } from '../../core/components/SearchBox';

// The knowledge hub's articles, in order. Route targets open a screen or a settings tab;
// `/kiosk` opens the punch kiosk the way the shell does.

export interface ArticleSection {
  heading: string;
  body: string;
  bullets?: readonly string[];
  tip?: string;
}

export interface HubArticle {
  id: string;
  category: string;
  title: string;
  summary: string;
  sections: readonly ArticleSection[];
  route?: string;
  routeLabel?: string;
}

export const hubArticles: readonly HubArticle[] = [
  {
    id: 'arch',
    category: 'System Fundamentals',
    title: 'Architecture, Storage & Data Security',
    summary:
      'Understand how Nuvelo HR secures and stores organizational data in offline SQLite, with automated audit trails and verified backups.',
    sections: [
      {
        heading: 'Offline-First Local SQLite Engine',
        body:
          'Every employee, attendance record, leave request, payroll run and setting lives in one SQLite database file in the data folder of this computer. The application needs no network connection and no server: each change is written inside a single transaction, so a change is either saved completely or not at all.',
        bullets: [
          'Write-ahead logging keeps the file consistent if the computer loses power mid-save.',
          'A daily copy is taken when the application starts; the seven newest are kept.',
          'Backups you make yourself are verified before they are reported as saved.',
        ],
        tip: 'Copy a verified backup to another drive now and then: a copy on the same disk does not survive a disk failure.',
      },
      {
        heading: 'Tamper-Evident Audit Trail',
        body:
          'Every change made through the workspace, and every sign-in, adds an entry to the audit trail with the time, the person who made it and what changed. Entries are only ever appended; no screen edits or deletes them.',
        bullets: [
          'Administrators and Auditors can read the trail under Audit trail.',
          'The trail can be exported to CSV for an inspection.',
        ],
      },
    ],
    route: '/settings?tab=data',
    routeLabel: 'Settings > Data & Backups',
  },
  {
    id: 'directory',
    category: 'Personnel Management',
    title: 'Employee Directory & Printable QR Cards',
    summary:
      'Step-by-step instructions for adding staff, maintaining digital dossiers, and exporting official printable QR attendance badges.',
    sections: [
      {
        heading: 'Onboarding a New Team Member',
        body:
          'Open Employees and choose Add employee (or press Ctrl+N). Enter the name, contact details, department, job title, employment type and hire date; the employee code is assigned for you. New hires can start in the Onboarding status, and the overview then tracks their onboarding checklist until they are promoted to Active.',
        bullets: [
          'Extended details such as date of birth, emergency contact and bank account are kept in the employee profile.',
          'Employees can also be imported from a CSV file using the template offered on the import dialog.',
        ],
        tip: 'Assign a shift when you register someone, so that late arrivals are measured against the right start time.',
      },
      {
        heading: 'Generating Printable QR Attendance Badges',
        body:
          'Each employee has a badge with a QR code that holds the employee code. Print one badge from the employee row, or several at once, and hand them out: the punch kiosk reads the code from the camera to record clock-ins and clock-outs.',
        bullets: ['Badges print on standard paper through the system print dialog.', 'A lost badge can simply be printed again.'],
      },
    ],
    route: '/employees',
    routeLabel: 'Employees Directory',
  },
  {
    id: 'kiosk_audit',
    category: 'Entrance & Kiosk Terminal',
    title: 'Punch Kiosk & Webcam Photo Audit',
    summary:
      'How the front-desk Kiosk operates, including contactless QR scanning, emergency PIN backups, and automatic webcam photo verification.',
    sections: [
      {
        heading: 'How Contactless QR Punching Works',
        body:
          'The kiosk shows the camera picture and waits for a badge. When it reads an employee code it records a clock-in, or a clock-out when that employee is already clocked in today, and confirms with the name and time. Without a badge, an employee can type their code together with the supervisor PIN.',
        bullets: [
          'The kiosk opens in its own window or over the main window, as chosen for this computer.',
          'Leaving a locked kiosk asks for the supervisor PIN.',
        ],
        tip: 'Change the factory supervisor PIN in Settings > Kiosk & Security PIN before the kiosk goes into daily use.',
      },
      {
        heading: 'Webcam Photo Audit on Punch (Buddy-Punch Prevention)',
        body:
          'When photo capture is switched on, the kiosk takes a still picture at every punch and keeps it with the attendance record on this computer, so a supervisor can check that the person at the kiosk was the badge holder.',
        bullets: ['Photos are never sent anywhere.', 'Review them from the attendance register.'],
      },
    ],
    route: '/kiosk',
    routeLabel: 'Launch Punch Kiosk',
  },
  {
    id: 'attendance_breaks',
    category: 'Workday Tracking',
    title: 'Attendance Register & Dynamic Break Policies',
    summary:
      'Managing workday attendance, configuring the company daily break duration, and manually adjusting shift records.',
    sections: [
      {
        heading: 'Understanding Workday Metrics',
        body:
          'Each attendance record holds the working day, the clock-in and clock-out times, the break, the worked minutes and any overtime. A clock-in later than the scheduled start plus the grace minutes marks the day as Late.',
        bullets: ['Worked time is the span between clock-in and clock-out less the break.', 'Overtime counts the minutes worked beyond the scheduled day.'],
      },
      {
        heading: 'Configuring Company Break Policy (Settings > Attendance)',
        body:
          'Set the default break and the number of worked hours after which it is deducted automatically, together with the grace minutes and the nightly automatic clock-out for anyone who forgot to punch out.',
        tip: 'Keep the default break equal to the break your shifts actually allow; the payroll overtime figures follow it.',
      },
      {
        heading: 'HR Manual Adjustment & Override',
        body:
          'An HR Manager or Administrator can add or correct an attendance record from the attendance register, for example after a forgotten punch. Every manual record needs a reason, which is kept with the record and in the audit trail.',
      },
    ],
    route: '/attendance',
    routeLabel: 'Open Attendance Register',
  },
  {
    id: 'leaves_calendar',
    category: 'Leaves & Time Off',
    title: 'Leave Policies, Balances & Team Calendar',
    summary:
      'Manage employee annual, casual, and sick leave allowances, approve requests, and plan coverage using the visual team calendar.',
    sections: [
      {
        heading: 'Standard Leave Types & Accrual Rules',
        body:
          'The workspace starts with Annual (21 days), Casual (7 days) and Sick (14 days) leave. Add your own leave types with their yearly allowance, and give individual employees their own allowance where their contract differs.',
        bullets: ['Requests count the organization\'s working days only, so weekends are not charged.', 'Balances show what each employee has used and what is left.'],
      },
      {
        heading: 'Approval Workflow & Balance Protection',
        body:
          'A request waits as Pending until an HR Manager or Administrator approves or rejects it, optionally with a reason. The team calendar shows who is away on each day, so overlapping absences are visible before they are approved.',
        tip: 'The overview shows how many requests are waiting, so nothing waits unseen.',
      },
    ],
    route: '/leave',
    routeLabel: 'Open Time Off',
  },
  {
    id: 'payroll_statutory',
    category: 'Payroll & Statutory',
    title: 'Payroll Calculation, EPF/ETF & Bank Slips',
    summary:
      'Statutory compliance rules including EPF 8%/12%, ETF 3%, overtime rates, pay cutoff cycles, and exportable bank transfer sheets.',
    sections: [
      {
        heading: 'Statutory Contribution Rules',
        body:
          'Payroll computes each Active employee\'s base pay, allowances, deductions and statutory contributions for a pay period. The employee EPF share (8% by default) is deducted from pay; the employer pays EPF (12%) and ETF (3%) on top. All rates can be changed in the payroll settings.',
        bullets: ['Amounts are kept in whole minor units (cents), so totals never drift by rounding.', 'A locked payroll run can no longer be changed.'],
      },
      {
        heading: 'Pay Slips & Exportable Bank Transfer Slips',
        body:
          'Print a payslip for each employee from a payroll run, and export the run as a CSV file for your bank\'s bulk transfer or for your accountant.',
        tip: 'Lock a run once salaries are paid so that it stays exactly as it was paid.',
      },
    ],
    route: '/payroll',
    routeLabel: 'Open Payroll',
  },
  {
    id: 'official_docs',
    category: 'Legal Documents & Branding',
    title: 'Official Document Generator & Letterhead',
    summary:
      'Generate legal employment contracts, appointment letters, and experience certificates pre-formatted with your company logo, signature, and seal.',
    sections: [
      {
        heading: 'Setting Up Your Company Letterhead',
        body:
          'Add your logo, address, registration details, the signatory\'s name and title, and images of the signature and company seal in the letterhead settings. Every generated document uses them.',
        bullets: ['Images are stored in the workspace with the rest of the settings.'],
      },
      {
        heading: 'Instant PDF Document Generation',
        body:
          'Choose an employee and a document type, check the filled-in text and print it, or print to PDF through the system print dialog. Each generated letter carries a reference number.',
        tip: 'Preview a letter once after changing the letterhead to check the layout.',
      },
    ],
    route: '/settings?tab=documents',
    routeLabel: 'Settings > Letters & Letterhead',
  },
  {
    id: 'security_shortcuts',
    category: 'Security & Navigation',
    title: 'Role Permissions & Keyboard Shortcuts',
    summary:
      'Granular user roles, inactivity auto-lock settings, and pro-user keyboard shortcuts for maximum operational velocity.',
    sections: [
      {
        heading: 'Four Built-In Granular Roles',
        body:
          'Administrators manage everything, including settings, users and payroll. HR Managers manage people, attendance and leave. Attendance Officers record attendance. Auditors read the records and the audit trail without changing anything. Each user sees only what their role may use.',
        bullets: ['Salaries are visible only to roles that may read payroll.', 'The workspace locks itself after the inactivity time set in the kiosk and security settings.'],
      },
      {
        heading: 'High-Velocity Keyboard Shortcuts',
        body:
          'Press ? or F1 to see every shortcut. Ctrl+1 to Ctrl+9 open the screens in sidebar order, Ctrl+K searches people, Ctrl+N adds an employee, Ctrl+P opens the punch kiosk and Ctrl+Shift+T switches between light and dark.',
      },
    ],
  },
];

/** Articles whose title, category, summary or section texts contain the query (case-insensitive). */
export function matchingArticles(articles: readonly HubArticle[], query: string): readonly HubArticle[] {
  return articles.filter((article) =>
    matchesSearch(query, [
      article.title,
      article.category,
      article.summary,
      ...article.sections.flatMap((section) => [section.heading, section.body, ...(section.bullets ?? [])]),
    ]),
  );
}

/** The article to show: the chosen one while listed, else the first listed, else the first of all. */
export function shownArticle(articles: readonly HubArticle[], listed: readonly HubArticle[], chosen: string): HubArticle | undefined {
  return listed.find((article) => article.id === chosen) ?? listed[0] ?? articles[0];
}
