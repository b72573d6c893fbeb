import { saveTextFile } from '../../../core/files/saveFile';
import { useProfileStore } from '../../../core/stores/profileStore';
import { useWorkspaceStore } from '../../../core/workspaceStore';
import { failureText } from '../parts';
import { backupFileName, buildPortableBackup, jsonBackupFilter, portableBackupText } from './jsonBackup';

/**
 * Writes the window's workspace as a portable JSON file through the save dialog. Resolves
 * whether it was saved; a cancelled dialog says nothing, a failure shows its message.
 */
export async function exportJsonBackup(prefix: 'nuvelo-hr-backup' | 'safety-backup', savedText: string): Promise<boolean> {
  const { data, notify } = useWorkspaceStore.getState();
  if (!data) return false;
  try {
    const now = new Date();
    const backup = buildPortableBackup(data, useProfileStore.getState().profiles, now);
    const saved = await saveTextFile(portableBackupText(backup), backupFileName(data.settings.company, now, prefix), jsonBackupFilter);
    if (saved) notify(savedText);
    return saved;
  } catch (failure) {
    notify(failureText(failure, 'Export failed'), true);
    return false;
  }
}
