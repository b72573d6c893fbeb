// The user guide's topics and the getting-started steps. Texts are English; they pass through
// the translation function where they are shown.
import {
  Building2, CalendarDays, Camera, CircleDollarSign, Clock, Database, FileText, History, KeyRound, Languages, LifeBuoy,
  type LucideIcon, MonitorSmartphone, PalmtreeIcon, ShieldCheck, Type, Users, Wallet,
} from 'lucide-react';
import { matchesSearch } from '../../core/components/SearchBox';
import { defaultKioskPin } from '../../core/kioskPin';
import type { HelpTarget } from './helpTargets';

export interface GuideTopic {
  id: string;
  title: string;
  summary: string;
  actionLabel: string;
  target?: HelpTarget;
  /** Position in the four-step strip, for the first four topics. */
  stepNumber?: number;
  icon: LucideIcon;
  steps: readonly string[];
}

export const guideTopics: readonly GuideTopic[] = [
  {
    id: 'business-setup',
    title: 'Set up your business',
    summary: 'Start with your business details, opening hours and team.',
    actionLabel: 'Open Workspace settings →',
    target: { tab: 'general' },
    stepNumber: 1,
    icon: Building2,
    steps: [
      'Open Workspace & branding settings to define your official business name and registered address.',
      'Upload your organization logo and legal signature for letterheads, certificates, and invoices.',
      'Configure your operating currency (e.g. LKR, USD, EUR) and primary IANA time zone.',
    ],
  },
  {
    id: 'services-prices',
    title: 'Register services and set prices',
    summary: 'Choose a fixed price or a price that follows duration.',
    actionLabel: 'Configure Statutory & Rates →',
    target: { tab: 'payroll' },
    stepNumber: 2,
    icon: CircleDollarSign,
    steps: [
      'Define base wage rates, salary grades, and hourly overtime policies for your workforce.',
      'Configure statutory EPF (12% employer, 8% employee) and ETF (3% employer) contributions.',
      'Establish standard shift lengths, core business hours, and automated break allowances.',
    ],
  },
  {
    id: 'employees-roles',
    title: 'Register employees and roles',
    summary: 'Organize your team with roles, colors and optional photos.',
    actionLabel: 'Open Employees directory →',
    target: { route: '/employees' },
    stepNumber: 3,
    icon: Users,
    steps: [
      'Navigate to the Employees directory and click "+ Add Employee" or press Ctrl+N.',
      'Enter personnel profiles, employment tiers, departmental codes, and emergency contacts.',
      'Assign access roles: Administrator, HR Manager, Attendance Officer, or Auditor.',
      // The badge holds the employee code as it is: it is not encrypted.
      'Generate and print digital employee ID badges containing unique QR codes.',
    ],
  },
  {
    id: 'attendance-kiosk',
    title: 'Attendance & Kiosk PIN',
    summary: 'Daily clock-ins, contactless QR badges, and emergency punch PINs.',
    actionLabel: 'Open Punch Kiosk →',
    target: { route: '/kiosk' },
    stepNumber: 4,
    icon: Clock,
    steps: [
      'Launch the dedicated Punch Kiosk station with Ctrl+P or from top navigation.',
      'Team members present their QR badge to the webcam for sub-second contactless check-in.',
      `If a badge is unavailable, staff enter their Employee ID and supervisor PIN (default: ${defaultKioskPin}).`,
      'Track real-time arrival punctuality, auto-calculated breaks, and daily overtime.',
    ],
  },
  {
    id: 'leave-policies',
    title: 'Leave types & policy',
    summary: 'Configure annual, casual, medical leaves and custom company quotas.',
    actionLabel: 'Manage Leave Types →',
    target: { tab: 'leaves' },
    icon: PalmtreeIcon,
    steps: [
      'View default Annual (21d), Casual (7d), and Sick (14d) allocations in Settings.',
      'Add custom company leave types (e.g. Maternity, Bereavement, Study) with paid/unpaid flags.',
      'Grant personalized leave allowances for individual staff members without altering global rules.',
    ],
  },
  {
    id: 'company-holidays',
    title: 'Public & Corporate Holidays',
    summary: 'Define paid holidays, non-working days, and calendar observances.',
    actionLabel: 'Configure Holidays →',
    target: { tab: 'holidays' },
    icon: CalendarDays,
    steps: [
      'Review pre-loaded Sri Lanka and global corporate holidays in the Public Holidays tab.',
      'Toggle Mercantile, Bank, and Public observance flags to prevent false absence flags.',
      'Register custom company-wide off-days, annual factory shutdowns, and special holidays.',
    ],
  },
  {
    id: 'payroll-statutory',
    title: 'Payroll & Statutory rules',
    summary: 'Calculate base pay, overtime, allowances, EPF/ETF, and export payslips.',
    actionLabel: 'Open Payroll Rules →',
    target: { tab: 'payroll' },
    icon: Wallet,
    steps: [
      'Calculate monthly payroll with automated hours, verified overtime, and leave deductions.',
      'Apply statutory deductions including EPF employee 8% and employer 12% + ETF 3%.',
      'Download branded PDF payslips for employees or export bank batch CSV transfer sheets.',
    ],
  },
  {
    id: 'official-documents',
    title: 'Official letters & letterhead',
    summary: 'Generate employment agreements, appointment letters, and certificates.',
    actionLabel: 'Configure Letterhead & Docs →',
    target: { tab: 'documents' },
    icon: FileText,
    steps: [
      'Design official company letterhead with high-resolution logos and address details.',
      'Generate Appointment Letters, Service Certificates, and Salary Confirmation documents in 1 click.',
      'Attach uploaded digital authorized signatures for verified, paperless delivery.',
    ],
  },
  {
    id: 'backups-recovery',
    title: 'Data backups & recovery',
    summary: 'Export verified SQLite snapshots and portable JSON archives.',
    actionLabel: 'Manage Backups →',
    target: { tab: 'data' },
    icon: Database,
    steps: [
      'Nuvelo HR automatically retains 7-day rolling snapshots in your local workspace.',
      'Export raw SQLite snapshots with verified integrity checks for secure offline archiving.',
      'Download full JSON backups to easily move your complete workforce state to another computer.',
    ],
  },
  {
    id: 'people-permissions',
    title: 'People & permissions',
    summary: 'Manage Administrator, HR Manager, Attendance Officer, and Auditor access.',
    actionLabel: 'Manage Users & Permissions →',
    target: { tab: 'users' },
    icon: ShieldCheck,
    steps: [
      'Create password-protected local login accounts for authorized team members.',
      'Assign fine-grained roles to enforce least privilege (e.g. Attendance Officers cannot see salaries).',
      'Quickly reset forgotten access passwords and maintain strict device governance.',
    ],
  },
  {
    id: 'text-shortcuts',
    title: 'Text size & shortcuts',
    summary: 'Adjust interface scaling, high contrast, and keyboard navigation.',
    actionLabel: 'Open Text Size & Shortcuts →',
    target: { tab: 'shortcuts' },
    icon: Type,
    steps: [
      'Scale text and interface elements from 85% to 130% zoom for comfortable viewing.',
      'Press ? or F1 anytime to reveal keyboard navigation shortcuts across all modules.',
      'Use Ctrl+K for Global Search, Ctrl+P for Punch Kiosk, and Ctrl+N for New Employee.',
    ],
  },
  {
    id: 'multilingual-support',
    title: 'Language preferences',
    summary: 'Switch workspace UI between English, Sinhala (සිංහල), and Tamil (தமிழ்).',
    actionLabel: 'Switch Language →',
    target: { tab: 'language' },
    icon: Languages,
    steps: [
      'Choose between English, Sinhala, and Tamil navigation in Settings > Language.',
      'Nuvelo HR automatically formats numbers, calendar dates, and currencies accordingly.',
      'Language preferences persist instantly across your local workstation.',
    ],
  },
  {
    id: 'audit-trail',
    title: 'Audit trail & activity log',
    summary: 'Track administrative actions, payroll changes, and compliance events.',
    actionLabel: 'View Audit Trail →',
    target: { route: '/audit' },
    icon: History,
    steps: [
      'Inspect chronological audit logs recording employee creations, role edits, and salary updates.',
      'Filter compliance records by date range, administrative operator, and event category.',
      'Export verifiable audit records for statutory inspections and financial audits.',
    ],
  },
  {
    id: 'kiosk-station',
    title: 'Kiosk station setup',
    summary: 'Configure a dedicated attendance terminal with photo capture and PIN fallback.',
    actionLabel: 'Configure Kiosk Security →',
    target: { tab: 'kiosk' },
    icon: KeyRound,
    steps: [
      'Turn any tablet, laptop, or desktop into a dedicated employee check-in kiosk.',
      'Set custom supervisor PINs to authorize emergency attendance overrides.',
      'Enable full-screen kiosk isolation to prevent unauthorized access to HR files.',
    ],
  },
  {
    id: 'camera-photo-audit',
    title: 'Employee photo capture',
    summary: 'Audit clock-ins with camera verification and instant facial records.',
    actionLabel: 'View Attendance Records →',
    target: { route: '/attendance' },
    icon: Camera,
    steps: [
      'Enable the integrated camera option to snap a photo whenever an employee clocks in.',
      'Review captured verification photos inside attendance records to eliminate buddy punching.',
      'All photos are saved strictly on this local device with no third-party cloud streaming.',
    ],
  },
  {
    id: 'error-recovery',
    title: 'Error recovery & offline resilience',
    summary: 'Troubleshoot local state, diagnose workspace health, and self-heal.',
    actionLabel: 'Preview Error Screen →',
    target: { route: '/error-preview' },
    icon: LifeBuoy,
    steps: [
      'Built-in SQLite WAL mode safeguards your database against unexpected power loss.',
      'If an unhandled exception occurs, the friendly Error & Recovery screen offers instant restart.',
      'Preview the workspace diagnostics screen anytime to verify database integrity.',
    ],
  },
];

/**
 * Topics whose title, summary or a step, as shown (translated), contain the trimmed query,
 * ignoring case; all topics for an empty query.
 */
export function matchingTopics(
  topics: readonly GuideTopic[],
  query: string,
  translate: (text: string) => string = (text) => text,
): readonly GuideTopic[] {
  return topics.filter((topic) => matchesSearch(query, [topic.title, topic.summary, ...topic.steps].map(translate)));
}

/** The four-step strip shared by both help tabs. */
export const stripTitle = 'Your first booking in four steps';
export const stripPills = ['Set your business hours', 'Add services and prices', 'Register employees', 'Create an appointment'] as const;

export interface StartStep {
  line: string;
  checklist: readonly [string, string];
  actions: readonly { label: string; target: HelpTarget }[];
  icon: LucideIcon;
}

export const startSteps: readonly StartStep[] = [
  {
    line: 'Start with your business details, operating schedule and opening hours.',
    checklist: [
      'Define your organization business name, address, and primary contact.',
      'Configure weekly operating shifts, standard work hours, and meal breaks.',
    ],
    actions: [{ label: 'Open Opening Hours →', target: { tab: 'attendance' } }],
    icon: Clock,
  },
  {
    line: 'Choose a fixed price or rate that follows duration and workforce tiers.',
    checklist: [
      'Define compensation rates, overtime policies, and statutory contribution rules.',
      'Configure EPF (12% / 8%) and ETF (3%) statutory deduction schedules.',
    ],
    actions: [{ label: 'Configure Rates & Payroll →', target: { tab: 'payroll' } }],
    icon: CircleDollarSign,
  },
  {
    line: 'Organize your team with roles, colors, avatars and printable digital ID cards.',
    checklist: [
      'Add personnel profiles with emergency contacts, bank accounts, and shift assignments.',
      'Generate and export high-resolution printable employee QR badges.',
    ],
    actions: [{ label: 'Register Employees →', target: { route: '/employees' } }],
    icon: Users,
  },
  {
    line: 'Record your first shift, manage appointments or launch the reception punch kiosk.',
    checklist: [
      'Schedule appointments, meetings, or shift rosters on the team calendar.',
      'Launch the contactless Punch Kiosk station for instant camera-verified clock-ins.',
    ],
    actions: [
      { label: 'Launch Punch Kiosk →', target: { route: '/kiosk' } },
      { label: 'Open Calendar →', target: { route: '/leave' } },
    ],
    icon: MonitorSmartphone,
  },
];
