import type { Role } from '../request/fields';

export interface NavItem {
  label: string;
  path: string;
  tour?: string;
  group: 'Workspace' | 'Organization';
  roles?: readonly Role[];
}

/** Sidebar items in order; the position in the visible list also gives the Ctrl+digit shortcut. */
export const navItems: readonly NavItem[] = [
  { label: 'Overview', path: '/', tour: 'tour-overview', group: 'Workspace' },
  { label: 'Employees', path: '/employees', tour: 'tour-employees', group: 'Workspace' },
  { label: 'Attendance', path: '/attendance', tour: 'tour-attendance', group: 'Workspace' },
  { label: 'Punch Kiosk', path: '/kiosk', tour: 'tour-kiosk', group: 'Workspace' },
  { label: 'Time off', path: '/leave', tour: 'tour-timeoff', group: 'Workspace' },
  { label: 'Schedules', path: '/schedules', tour: 'tour-schedules', group: 'Workspace' },
  { label: 'Payroll', path: '/payroll', group: 'Workspace', roles: ['Administrator'] },
  { label: 'Expenses', path: '/expenses', group: 'Workspace' },
  { label: 'Assets', path: '/assets', group: 'Workspace' },
  { label: 'Reports', path: '/reports', group: 'Workspace' },
  { label: 'Settings', path: '/settings', tour: 'tour-settings', group: 'Organization', roles: ['Administrator'] },
  { label: 'Audit trail', path: '/audit', tour: 'tour-audit', group: 'Organization', roles: ['Administrator', 'Auditor'] },
];

export function visibleNavItems(role: string): NavItem[] {
  return navItems.filter((item) => !item.roles || (item.roles as readonly string[]).includes(role));
}

const extraLabels: Readonly<Record<string, string>> = {
  '/audit': 'Audit trail',
  '/getting-started': 'Getting started',
  '/user-guide': 'User guide',
  '/error-preview': 'Error preview',
};

/** The breadcrumb label of a path; any path the navigation does not name reads "Settings". */
export function breadcrumbLabel(path: string): string {
  return navItems.find((item) => item.path === path)?.label ?? extraLabels[path] ?? 'Settings';
}
