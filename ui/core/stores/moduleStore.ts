import { create } from 'zustand';
import { organizationToday } from '../dates';
import { isRecord, parseJson, readJson, removeKey } from '../storage';
import { useWorkspaceStore } from '../workspaceStore';
import { type AssetRecord, type ExpenseRecord, isOnboardingRecord, type OnboardingRecord } from './moduleRecords';
import { mayWriteStore, onStoreRollBack, saveToWorkspaceStore } from './storeWriter';

export type ModuleKey = 'expenses' | 'assets' | 'onboarding';
export const moduleKeys: readonly ModuleKey[] = ['expenses', 'assets', 'onboarding'];

const legacyPrefixes = ['exp-', 'ast-', 'onb-', 'mls-'];

/** The records of a stored list text; elements that are not records are left out. */
export function readModuleList<T>(text: string | undefined): T[] {
  const value = text === undefined ? undefined : parseJson(text);
  return Array.isArray(value) ? (value.filter(isRecord) as T[]) : [];
}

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
  return value.filter(isRecord) as T[];
}


/**
 * Every change resolves true once the workspace store accepted it, false when it was refused
 * (the list is then back at its last accepted state and the reason shows as an error toast) or
 * could not be sent.
 */
export interface ModuleState {
  expenses: ExpenseRecord[];
  assets: AssetRecord[];
  onboarding: OnboardingRecord[];
  /** Replaces a list without writing it anywhere (snapshot restore, roll-back, sign-out). */
  replaceList(key: ModuleKey, list: unknown[]): void;
  addExpense(record: Omit<ExpenseRecord, 'id' | 'createdAt'>): Promise<boolean>;
  approveExpense(id: string, approver: string): Promise<boolean>;
  rejectExpense(id: string): Promise<boolean>;
  reimburseExpense(id: string): Promise<boolean>;
  addAsset(record: Omit<AssetRecord, 'id'>): Promise<boolean>;
  updateAssetStatus(id: string, status: AssetRecord['status']): Promise<boolean>;
  assignAsset(id: string, employeeId: string, employeeName: string): Promise<boolean>;
  toggleOnboardingTask(recordId: string, taskId: string, template?: OnboardingRecord): Promise<boolean>;
}

// Ids carry the creation time; two records made within one millisecond still get distinct ids,
// and so does a record made while the list already holds that time (a clock set back, another
// machine's records).
let lastStamp = 0;
function uniqueStamp(now: number, prefix: string, list: readonly { id?: unknown }[]): number {
  const taken = new Set(list.map((item) => item.id));
  let stamp = Math.max(now, lastStamp + 1);
  while (taken.has(`${prefix}${stamp}`)) stamp += 1;
  lastStamp = stamp;
  return stamp;
}

export const useModuleStore = create<ModuleState>()((set, get) => {
  const write = <K extends ModuleKey>(key: K, change: (list: ModuleState[K]) => ModuleState[K]) => {
    if (!mayWriteStore()) return Promise.resolve(false);
    const next = change(get()[key]);
    set({ [key]: next } as Pick<ModuleState, K>);
    return saveToWorkspaceStore(key, JSON.stringify(next));
  };
  const expenseStatus = (id: string, change: Partial<ExpenseRecord>) =>
    write('expenses', (list) => list.map((item) => (item.id === id ? { ...item, ...change } : item)));

  return {
    expenses: loadModuleList<ExpenseRecord>('expenses'),
    assets: loadModuleList<AssetRecord>('assets'),
    onboarding: loadModuleList<OnboardingRecord>('onboarding'),
    replaceList: (key, list) => set({ [key]: list } as Pick<ModuleState, ModuleKey>),
    addExpense: (record) =>
      write('expenses', (list) => {
        const stamp = uniqueStamp(Date.now(), 'exp-', list);
        return [{ ...record, id: `exp-${stamp}`, createdAt: new Date(stamp).toISOString() }, ...list];
      }),
    approveExpense: (id, approver) => expenseStatus(id, { status: 'Approved', approvedBy: approver }),
    rejectExpense: (id) => expenseStatus(id, { status: 'Rejected' }),
    reimburseExpense: (id) => expenseStatus(id, { status: 'Reimbursed' }),
    addAsset: (record) =>
      write('assets', (list) => [{ ...record, id: `ast-${uniqueStamp(Date.now(), 'ast-', list)}` }, ...list]),
    updateAssetStatus: (id, status) =>
      write('assets', (list) =>
        list.map((item) => {
          if (item.id !== id) return item;
          if (status !== 'Available') return { ...item, status };
          const { assignedTo: _to, assignedEmployeeName: _name, assignedDate: _date, ...rest } = item;
          return { ...rest, status };
        }),
      ),
    assignAsset: (id, employeeId, employeeName) =>
      write('assets', (list) =>
        list.map((item) =>
          item.id === id
            ? { ...item, assignedTo: employeeId, assignedEmployeeName: employeeName, assignedDate: organizationToday(useWorkspaceStore.getState().data), status: 'Assigned' }
            : item,
        ),
      ),
    toggleOnboardingTask: (recordId, taskId, template) =>
      write('onboarding', (current) => {
        const fresh = template && { ...template, tasks: template.tasks.map((task) => ({ ...task })) };
        const flip = (record: OnboardingRecord): OnboardingRecord => ({
          ...record,
          tasks: record.tasks.map((task) => (task.id === taskId ? { ...task, done: !task.done } : task)),
        });
        const index = current.findIndex((record) => record.id === recordId);
        if (index < 0) return fresh ? [...current, flip(fresh)] : current;
        // A stored record whose checklist is unreadable starts again from the given one.
        const stored = current[index];
        const base = isOnboardingRecord(stored) ? stored : fresh;
        return base ? current.map((record, at) => (at === index ? flip(base) : record)) : current;
      }),
  };
});

for (const key of moduleKeys) {
  onStoreRollBack(key, (text) => useModuleStore.getState().replaceList(key, readModuleList(text)));
}

export const moduleStore = useModuleStore;
export { defaultOnboardingTasks, isOnboardingRecord } from './moduleRecords';
