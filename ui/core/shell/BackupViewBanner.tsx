import { DatabaseBackup } from 'lucide-react';
import { useState } from 'react';
import { hrRequest } from '../request/hrRequest';
import { useWorkspaceStore } from '../workspaceStore';

/** Shown while the window shows a JSON backup's data; leads back to the live workspace. */
export function BackupViewBanner() {
  const backupView = useWorkspaceStore((state) => state.backupView);
  const [busy, setBusy] = useState(false);
  if (!backupView) return null;
  const returnToLive = async () => {
    setBusy(true);
    try {
      useWorkspaceStore.getState().setData(await hrRequest('snapshot'));
    } catch (failure) {
      useWorkspaceStore.getState().notify(failure instanceof Error ? failure.message : 'Something went wrong', true);
    } finally {
      setBusy(false);
    }
  };
  return (
    <div className="backup-view-banner" role="status">
      <DatabaseBackup size={16} aria-hidden="true" />
      <span>Showing data from a JSON backup; it is not saved to the workspace.</span>
      <button type="button" className="button small" disabled={busy} onClick={() => void returnToLive()}>
        Return to live workspace
      </button>
    </div>
  );
}
