// Records of the client-only modules; amounts are major units of `currency`.

export interface ExpenseRecord {
  id: string;
  createdAt: string;
  employeeId: string;
  employeeName: string;
  department: string;
  category: string;
  merchant: string;
  date: string;
  amount: number;
  currency: string;
  notes: string;
  status: 'Pending' | 'Approved' | 'Rejected' | 'Reimbursed';
  receiptName: string;
  approvedBy?: string;
}

export interface AssetRecord {
  id: string;
  name: string;
  category: string;
  serialNumber: string;
  condition: string;
  status: 'Available' | 'Assigned' | 'Under Repair';
  purchasePrice: number;
  /** The workspace currency at registration; older assets have none (shown in the workspace currency). */
  currency?: string;
  warrantyExpiry: string;
  assignedTo?: string;
  assignedEmployeeName?: string;
  assignedDate?: string;
}

export interface OnboardingTask {
  id: string;
  title: string;
  category: string;
  done: boolean;
  dueDate: string;
}

export interface OnboardingRecord {
  id: string;
  employeeId: string;
  employeeName: string;
  department: string;
  role: string;
  joinedDate: string;
  avatarSeed: string;
  tasks: OnboardingTask[];
}

export const defaultOnboardingTasks: readonly Readonly<OnboardingTask>[] = [
  { id: 't1', title: 'Submit National ID / Passport & Personal Profile', category: 'Legal', done: false, dueDate: 'Day 1' },
  { id: 't2', title: 'Sign Employment Agreement & Company Handbook', category: 'Legal', done: false, dueDate: 'Day 1' },
  { id: 't3', title: 'Issue Workstation & Setup Corporate Email', category: 'IT & Security', done: false, dueDate: 'Day 2' },
  { id: 't4', title: 'Configure Shift Schedule & Punch Kiosk PIN', category: 'HR & Benefits', done: false, dueDate: 'Day 3' },
  { id: 't5', title: 'Provide Banking & Direct Deposit Details', category: 'HR & Benefits', done: false, dueDate: 'Day 5' },
  { id: 't6', title: 'Team Welcome & 1-on-1 Introduction Session', category: 'Team & Culture', done: false, dueDate: 'Day 7' },
];

function isRecordObject(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

function isOnboardingTask(value: unknown): value is OnboardingTask {
  return (
    isRecordObject(value) && typeof value.id === 'string' && typeof value.title === 'string' && typeof value.done === 'boolean'
  );
}

/**
 * True for an onboarding record whose checklist can be shown and changed: an object with an id
 * and a list of tasks that each have an id, a title and a done flag. Stored lists come from
 * local storage and older backups, so anything else is treated as not there.
 */
export function isOnboardingRecord(value: unknown): value is OnboardingRecord {
  return (
    isRecordObject(value) &&
    typeof value.id === 'string' &&
    Array.isArray(value.tasks) &&
    value.tasks.every(isOnboardingTask)
  );
}

/*
 * Reading stored records for display. Stored lists may come from older versions, a JSON restore
 * or another machine: a screen shows what it can read and never rewrites a record it did not
 * change.
 */

/** The elements of a stored list that are records with a text `id`. */
export function readableRecords(list: readonly unknown[]): Record<string, unknown>[] {
  return list.filter((item): item is Record<string, unknown> => isRecordObject(item) && typeof item.id === 'string');
}

/** A text member, or `fallback` when the member is not text. */
export function recordText(record: Record<string, unknown>, key: string, fallback = ''): string {
  const value = record[key];
  return typeof value === 'string' ? value : fallback;
}

/** A number member read with `Number` (text such as "1500" included); 0 when not finite. */
export function recordNumber(record: Record<string, unknown>, key: string): number {
  const value = record[key];
  const number = typeof value === 'number' || typeof value === 'string' ? Number(value) : Number.NaN;
  return Number.isFinite(number) ? number : 0;
}
