import { organizationToday } from '../../../core/dates';
import { saveTextFile } from '../../../core/files/saveFile';
import { hasPermission } from '../../../core/permissions';
import { useProfileStore } from '../../../core/stores/profileStore';
import type { Employee, Snapshot } from '../../../core/snapshot';
import { useWorkspaceStore } from '../../../core/workspaceStore';
import { rosterCsv, rosterFileName } from './rosterCsv';

/** Saves the roster of the directory's view (every page of it) as CSV. */
export async function exportRoster(data: Snapshot, employees: readonly Employee[]): Promise<void> {
  const { notify } = useWorkspaceStore.getState();
  const text = rosterCsv(employees, useProfileStore.getState().profiles, {
    currency: data.settings.currency,
    withAccountNumbers: hasPermission(data.user.role, 'payroll.write'),
  });
  try {
    if (await saveTextFile(text, rosterFileName(organizationToday(data)))) {
      notify(`Exported ${employees.length} employee records to Excel CSV`);
    }
  } catch (failure) {
    notify(failure instanceof Error && failure.message ? failure.message : 'The file could not be saved', true);
  }
}
