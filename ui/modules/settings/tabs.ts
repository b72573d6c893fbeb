// The settings screen's tabs in navigation order, and which one a location opens.

export const settingsTabIds = [
  'general',
  'attendance',
  'leaves',
  'language',
  'shortcuts',
  'documents',
  'users',
  'data',
  'payroll',
  'holidays',
  'onboarding',
  'kiosk',
  'updates',
  'getting-started',
  'user-guide',
] as const;

export type SettingsTabId = (typeof settingsTabIds)[number];

export interface SettingsTabEntry {
  id: SettingsTabId;
  label: string;
  /** The section title shown above the tab; the first three tabs have none. */
  section: string | null;
}

export const settingsTabs: readonly SettingsTabEntry[] = [
  { id: 'general', label: 'Company profile', section: null },
  { id: 'attendance', label: 'Working hours & shifts', section: null },
  { id: 'leaves', label: 'Leave policies & allowances', section: null },
  { id: 'language', label: 'Language', section: 'APPEARANCE' },
  { id: 'shortcuts', label: 'Text size & shortcuts', section: 'APPEARANCE' },
  { id: 'documents', label: 'Letters & Letterhead', section: 'OPERATIONS & DATA' },
  { id: 'users', label: 'Account & security', section: 'OPERATIONS & DATA' },
  { id: 'data', label: 'Backups & recovery', section: 'OPERATIONS & DATA' },
  { id: 'payroll', label: 'Payroll & Statutory Rules', section: 'OPERATIONS & DATA' },
  { id: 'holidays', label: 'Public & Company Holidays', section: 'OPERATIONS & DATA' },
  { id: 'onboarding', label: 'Employee ID & Onboarding', section: 'OPERATIONS & DATA' },
  { id: 'kiosk', label: 'Kiosk & Security PIN', section: 'OPERATIONS & DATA' },
  { id: 'updates', label: 'Software Updates', section: 'OPERATIONS & DATA' },
  { id: 'getting-started', label: 'Getting started', section: 'HELP & GUIDANCE' },
  { id: 'user-guide', label: 'User guide', section: 'HELP & GUIDANCE' },
];

/** Routes that always open one tab. */
const routeTabs: Readonly<Record<string, SettingsTabId>> = {
  '/getting-started': 'getting-started',
  '/user-guide': 'user-guide',
};

export function isSettingsTabId(value: unknown): value is SettingsTabId {
  return typeof value === 'string' && (settingsTabIds as readonly string[]).includes(value);
}

/** The open tab: the route's own tab, else the `tab` query value when it names a tab, else general. */
export function resolveTab(pathname: string, search: string): SettingsTabId {
  const fixed = routeTabs[pathname];
  if (fixed) return fixed;
  const asked = new URLSearchParams(search).get('tab');
  return isSettingsTabId(asked) ? asked : 'general';
}

/** The help tabs carry their own headings instead of the settings heading. */
export function isHelpTab(id: SettingsTabId): boolean {
  return id === 'getting-started' || id === 'user-guide';
}
