import { create } from 'zustand';
import { isRecord, readJson, removeKey } from '../storage';
import type { AssetRecord, ExpenseRecord, OnboardingRecord } from './moduleRecords';
import { persistModule } from './persist';

export type ModuleKey = 'expenses' | 'assets' | 'onboarding';
export const moduleKeys: readonly ModuleKey[] = ['expenses', 'assets', 'onboarding'];

const legacyPrefixes = ['exp-', 'ast-', 'onb-', 'mls-'];

/**
 * Reads a module list at page start. A list holding any record whose id has one of the legacy
 * prefixes is dropped (key removed): expense and asset lists always qualify, so they refill from
 * the workspace snapshot instead of a possibly stale local copy.
 */
export function loadModuleList<T>(key: ModuleKey): T[] {
  const value = readJson(`nuvelo_${key}`);
  if (!Array.isArray(value)) return [];
  const stale = value.some((item) => {
    const id = isRecord(item) ? item.id : undefined;
    return typeof id === 'string' && legacyPrefixes.some((prefix) => id.startsWith(prefix));
  });
  if (stale) {
    removeKey(`nuvelo_${key}`);
    return [];
  }
  return value as T[];
}

function todayUtc(now: Date): string {
  return now.toISOString().slice(0, 10);
}

export interface ModuleState {
  expenses: ExpenseRecord[];
  assets: AssetRecord[];
  onboarding: OnboardingRecord[];
  /** Replaces a list without writing it anywhere (used by the snapshot restore). */
  replaceList(key: ModuleKey, list: unknown[]): void;
  addExpense(record: Omit<ExpenseRecord, 'id' | 'createdAt'>): void;
  approveExpense(id: string, approver: string): void;
  rejectExpense(id: string): void;
  reimburseExpense(id: string): void;
  addAsset(record: Omit<AssetRecord, 'id'>): void;
  updateAssetStatus(id: string, status: AssetRecord['status']): void;
  assignAsset(id: string, employeeId: string, employeeName: string): void;
  toggleOnboardingTask(recordId: string, taskId: string, template?: OnboardingRecord): void;
}

export const useModuleStore = create<ModuleState>()((set, get) => {
  const expenses = (next: ExpenseRecord[]) => {
    set({ expenses: next });
    persistModule('expenses', next);
  };
  const assets = (next: AssetRecord[]) => {
    set({ assets: next });
    persistModule('assets', next);
  };
  const expenseStatus = (id: string, change: Partial<ExpenseRecord>) =>
    expenses(get().expenses.map((item) => (item.id === id ? { ...item, ...change } : item)));

  return {
    expenses: loadModuleList<ExpenseRecord>('expenses'),
    assets: loadModuleList<AssetRecord>('assets'),
    onboarding: loadModuleList<OnboardingRecord>('onboarding'),
    replaceList: (key, list) => set({ [key]: list } as Pick<ModuleState, ModuleKey>),
    addExpense: (record) => {
      const now = new Date();
      expenses([{ ...record, id: `exp-${now.getTime()}`, createdAt: now.toISOString() }, ...get().expenses]);
    },
    approveExpense: (id, approver) => expenseStatus(id, { status: 'Approved', approvedBy: approver }),
    rejectExpense: (id) => expenseStatus(id, { status: 'Rejected' }),
    reimburseExpense: (id) => expenseStatus(id, { status: 'Reimbursed' }),
    addAsset: (record) => assets([{ ...record, id: `ast-${Date.now()}` }, ...get().assets]),
    updateAssetStatus: (id, status) =>
      assets(
        get().assets.map((item) => {
          if (item.id !== id) return item;
          if (status !== 'Available') return { ...item, status };
          const { assignedTo: _to, assignedEmployeeName: _name, assignedDate: _date, ...rest } = item;
          return { ...rest, status };
        }),
      ),
    assignAsset: (id, employeeId, employeeName) =>
      assets(
        get().assets.map((item) =>
          item.id === id
            ? { ...item, assignedTo: employeeId, assignedEmployeeName: employeeName, assignedDate: todayUtc(new Date()), status: 'Assigned' }
            : item,
        ),
      ),
    toggleOnboardingTask: (recordId, taskId, template) => {
      const flip = (record: OnboardingRecord): OnboardingRecord => ({
        ...record,
        tasks: record.tasks.map((task) => (task.id === taskId ? { ...task, done: !task.done } : task)),
      });
      const current = get().onboarding;
      let next = current;
      if (current.some((record) => record.id === recordId)) {
        next = current.map((record) => (record.id === recordId ? flip(record) : record));
      } else if (template) {
        next = [...current, flip({ ...template, tasks: template.tasks.map((task) => ({ ...task })) })];
      }
      set({ onboarding: next });
      persistModule('onboarding', next);
    },
  };
});

export const moduleStore = useModuleStore;
export { defaultOnboardingTasks } from './moduleRecords';
