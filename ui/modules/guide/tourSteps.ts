// The guided tour's steps, in order. Each highlights the shell control carrying its anchor
// (a `data-tour` attribute) or, when that control is not on screen, its fallback box.

export type Placement = 'right' | 'bottom';

export interface Box {
  left: number;
  top: number;
  width: number;
  height: number;
}

export interface TourStep {
  id: string;
  anchor: string;
  kicker: string;
  title: string;
  description: string;
  placement: Placement;
  route?: string;
  fallback(windowWidth: number | undefined): Box;
}

const fixed = (left: number, top: number, width: number, height: number) => () => ({ left, top, width, height });

export const tourSteps: readonly TourStep[] = [
  {
    id: 'overview',
    anchor: 'tour-overview',
    kicker: 'YOUR WORKSPACE, ONE STEP AT A TIME',
    title: 'Real-time Workspace Overview',
    description:
      'Start your workday here. Monitor live clocked-in staff, on-time punctuality percentages, and daily overtime at a single glance.',
    placement: 'right',
    route: '/',
    fallback: fixed(16, 190, 190, 40),
  },
  {
    id: 'employees',
    anchor: 'tour-employees',
    kicker: 'PERSONNEL & IDENTIFICATION',
    title: 'Employee Profiles & QR Badges',
    description:
      'Maintain team members, emergency contacts, and shifts. Click the QR icon on any employee row to export official printable ID cards.',
    placement: 'right',
    route: '/employees',
    fallback: fixed(16, 236, 190, 40),
  },
  {
    id: 'attendance',
    anchor: 'tour-attendance',
    kicker: 'TIME TRACKING & BREAK POLICIES',
    title: 'Daily Attendance Register',
    description:
      'Review daily shift records. Your configured company break (1h default) is automatically deducted from gross hours, with one-click HR manual adjustments.',
    placement: 'right',
    route: '/attendance',
    fallback: fixed(16, 282, 190, 40),
  },
  {
    id: 'kiosk',
    anchor: 'tour-kiosk',
    kicker: 'HARDWARE SCAN TERMINAL',
    title: 'Punch Kiosk & Webcam Photo Audit',
    description:
      'Launch the reception punch station. Employees scan their QR badge under 100ms with automatic webcam photo snapshots to stop buddy punching.',
    placement: 'right',
    fallback: fixed(16, 328, 190, 40),
  },
  {
    id: 'timeoff',
    anchor: 'tour-timeoff',
    kicker: 'LEAVES & COVERAGE',
    title: 'Team Leave Calendar',
    description:
      'Approve annual, casual, and medical leave requests. The interactive team calendar prevents understaffing and enforces statutory allowances.',
    placement: 'right',
    route: '/leave',
    fallback: fixed(16, 374, 190, 40),
  },
  {
    id: 'settings',
    anchor: 'tour-settings',
    kicker: 'OPERATIONS & COMPLIANCE',
    title: 'Settings & Document Generator',
    description:
      'Configure company break duration, statutory EPF/ETF contribution rates, and generate pre-signed employment contracts with company letterhead.',
    placement: 'right',
    route: '/settings',
    fallback: fixed(16, 480, 190, 40),
  },
  {
    id: 'theme_help',
    anchor: 'tour-theme',
    kicker: 'ERGONOMICS & NAVIGATION',
    title: 'Theme & Productivity Controls',
    description:
      'Switch between Mac Dark and Light modes instantly. Use the Shortcuts cheat sheet (? or F1) for high-speed navigation across your workspace.',
    placement: 'bottom',
    fallback: (windowWidth) => ({ left: windowWidth === undefined ? 800 : windowWidth - 320, top: 16, width: 130, height: 34 }),
  },
  {
    id: 'company',
    anchor: 'tour-company',
    kicker: 'DATA PRIVACY & LOCAL SQLITE',
    title: '100% Offline Local Autonomy',
    description:
      'Your organization data is stored directly in a hardened local SQLite database on this PC. No cloud dependency, zero downtime, and complete privacy.',
    placement: 'right',
    fallback: fixed(16, 115, 190, 50),
  },
];
