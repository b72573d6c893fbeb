import { useProfileStore, type EmployeeProfile } from '../../../core/stores/profileStore';
import type { Employee } from '../../../core/snapshot';
import { useWorkspaceStore } from '../../../core/workspaceStore';
import type { EmployeeRecord } from './employeeForm';

/** Above this many characters the profile map risks the store's and local storage's limits. */
export const profileBudget = 9_000_000;
export const profileBudgetMessage = 'Profile storage is full; remove some photos';
export const profileNotSavedMessage = 'The employee was saved, but the profile details were not.';

/** The employee a create added: the one id in `after` that `before` did not have. */
export function newEmployeeId(before: readonly Employee[], after: readonly Employee[]): string | null {
  const known = new Set(before.map((employee) => employee.id));
  const added = after.filter((employee) => !known.has(employee.id));
  return added.length === 1 ? (added[0]?.id ?? null) : null;
}

/** True when the profiles with `changes` merged in still fit the budget; shows why not otherwise. */
export function profilesFit(changes: Readonly<Record<string, EmployeeProfile>>): boolean {
  const profiles = { ...useProfileStore.getState().profiles };
  for (const [id, fields] of Object.entries(changes)) profiles[id] = { ...profiles[id], ...fields };
  if (JSON.stringify(profiles).length <= profileBudget) return true;
  useWorkspaceStore.getState().notify(profileBudgetMessage, true);
  return false;
}

export type SaveOutcome =
  /** Employee and profile accepted. */
  | { status: 'saved'; id: string }
  /** Nothing was saved (the reason is shown). */
  | { status: 'refused' }
  /** The employee was saved, its profile was not (the reason is shown). */
  | { status: 'profile-refused'; id: string | null };

/**
 * Saves the employee, then its profile under the id the service gave it. A new employee whose
 * form chose no schedule is cleared of the default shift the service gives every new employee.
 */
export async function saveEmployeeWithProfile(record: EmployeeRecord, profile: EmployeeProfile): Promise<SaveOutcome> {
  const workspace = useWorkspaceStore.getState;
  if (!profilesFit({ [record.id ?? 'new employee']: profile })) return { status: 'refused' };
  const before = workspace().data?.employees ?? [];
  if (!(await workspace().mutate('saveEmployee', record))) return { status: 'refused' };
  const after = workspace().data?.employees ?? [];
  const id = record.id ?? newEmployeeId(before, after);
  if (!id) {
    workspace().notify(profileNotSavedMessage, true);
    return { status: 'profile-refused', id: null };
  }
  const created = after.find((employee) => employee.id === id);
  if (!record.id && record.shiftId === null && created && created.shiftId !== null) {
    const { salary: _kept, ...unchanged } = record;
    await workspace().mutate('saveEmployee', { ...unchanged, id, shiftId: null });
  }
  if (!(await useProfileStore.getState().setProfile(id, profile))) return { status: 'profile-refused', id };
  return { status: 'saved', id };
}
