import { useProfileStore, type EmployeeProfile } from '../../../core/stores/profileStore';
import { useWorkspaceStore } from '../../../core/workspaceStore';
import { newEmployeeId, profilesFit } from '../form/saveEmployee';
import type { ImportRow } from './importRows';

export interface ImportFailure {
  row: ImportRow;
  reason: string;
}

export interface ImportOutcome {
  imported: number;
  failed: ImportFailure[];
  /** Imported employees whose profile details could not be stored. */
  withoutProfile: number;
}

// Profiles are written in batches: each write sends the whole map, so one per row would cost
// the square of the roster's size.
const profileBatch = 25;

let running = false;

/** True while an import runs (one at a time per window). */
export function importRunning(): boolean {
  return running;
}

async function writeProfiles(batch: Map<string, EmployeeProfile>): Promise<number> {
  if (batch.size === 0) return 0;
  const changes = Object.fromEntries(batch);
  batch.clear();
  const count = Object.keys(changes).length;
  if (!profilesFit(changes)) return count;
  const profiles = { ...useProfileStore.getState().profiles };
  for (const [id, fields] of Object.entries(changes)) profiles[id] = { ...profiles[id], ...fields };
  return (await useProfileStore.getState().setAllProfiles(profiles)) ? 0 : count;
}

/**
 * Sends the rows one after another; a refused row is counted with the service's reason and the
 * others go on. Each imported employee is found as the id the new snapshot added, and gets the
 * row's profile details.
 */
export async function runImport(rows: readonly ImportRow[], onProgress: (done: number, total: number) => void): Promise<ImportOutcome> {
  if (running) throw new Error('An import is already running');
  running = true;
  const workspace = useWorkspaceStore.getState;
  const outcome: ImportOutcome = { imported: 0, failed: [], withoutProfile: 0 };
  const profiles = new Map<string, EmployeeProfile>();
  try {
    for (const [index, row] of rows.entries()) {
      onProgress(index + 1, rows.length);
      const before = workspace().data?.employees ?? [];
      if (!(await workspace().mutate('saveEmployee', row.employee))) {
        outcome.failed.push({ row, reason: workspace().toast?.text ?? 'Refused' });
        continue;
      }
      outcome.imported += 1;
      if (!row.profile) continue;
      const id = newEmployeeId(before, workspace().data?.employees ?? []);
      if (!id) outcome.withoutProfile += 1;
      else profiles.set(id, row.profile);
      if (profiles.size >= profileBatch) outcome.withoutProfile += await writeProfiles(profiles);
    }
    outcome.withoutProfile += await writeProfiles(profiles);
    return outcome;
  } finally {
    running = false;
  }
}
