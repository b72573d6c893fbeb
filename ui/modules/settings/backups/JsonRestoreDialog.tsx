import { CircleAlert, FileUp, ShieldCheck } from 'lucide-react';
import { useId, useState } from 'react';
import { Modal } from '../../../core/components/Modal';
import { useProfileStore } from '../../../core/stores/profileStore';
import { useWorkspaceStore } from '../../../core/workspaceStore';
import { failureText } from '../parts';
import { exportJsonBackup } from './exportJson';
import { type CheckedBackup, backupView, readPortableBackup } from './jsonBackup';

export interface JsonRestoreDialogProps {
  onClose(): void;
}

function fileText(file: File): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(typeof reader.result === 'string' ? reader.result : '');
    reader.onerror = () => reject(new Error('Failed to parse JSON file.'));
    reader.readAsText(file);
  });
}

/** "Restore Workspace Backup": checks a portable JSON file and shows its records over the workspace. */
export function JsonRestoreDialog({ onClose }: JsonRestoreDialogProps) {
  const inputId = useId();
  const [checked, setChecked] = useState<CheckedBackup | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);

  const choose = async (file: File | undefined) => {
    if (!file) return;
    setChecked(null);
    setError(null);
    const current = useWorkspaceStore.getState().data?.settings ?? {};
    try {
      const result = readPortableBackup(await fileText(file), current);
      if (result.ok) setChecked(result.backup);
      else setError(result.message);
    } catch (failure) {
      setError(failureText(failure, 'Failed to parse JSON file.'));
    }
  };

  const restore = async () => {
    if (!checked) return;
    const { notify, showBackupView } = useWorkspaceStore.getState();
    setBusy(true);
    try {
      if (checked.profiles) {
        const profiles = useProfileStore.getState();
        // Written while the live workspace shows: profiles of ids it does not know are dropped.
        if (!(await profiles.setAllProfiles({ ...profiles.profiles, ...checked.profiles }))) return;
      }
      const live = useWorkspaceStore.getState().data;
      if (!live) return;
      showBackupView(backupView(live, checked.snapshot));
      notify(`Workspace restored successfully for ${checked.preview.company}!`);
      onClose();
    } catch (failure) {
      notify(failureText(failure, 'Restore failed'), true);
    } finally {
      setBusy(false);
    }
  };

  const preview = checked?.preview;
  return (
    <Modal title="Restore Workspace Backup" description="Import and verify a portable JSON backup file." wide onClose={onClose}>
      <label className="settings-drop-zone" htmlFor={inputId}>
        <FileUp size={26} aria-hidden="true" />
        <strong>Click to select JSON backup file</strong>
        <span>
          Select an exported <code>nuvelo-hr-backup-*.json</code> file
        </span>
      </label>
      <input
        id={inputId}
        className="visually-hidden"
        type="file"
        accept=".json,application/json"
        aria-label="JSON backup file"
        onChange={(event) => {
          void choose(event.target.files?.[0]);
          event.target.value = '';
        }}
      />
      {error && (
        <div className="alert" role="alert">
          <CircleAlert size={16} aria-hidden="true" />
          <span>{error}</span>
        </div>
      )}
      {preview && (
        <div className="settings-restore-preview">
          <strong>
            <ShieldCheck size={16} aria-hidden="true" /> Backup Verified: {preview.company}
          </strong>
          <dl>
            <div>
              <dt>Employees</dt>
              <dd>{preview.employees}</dd>
            </div>
            <div>
              <dt>Attendance</dt>
              <dd>{preview.attendance}</dd>
            </div>
            <div>
              <dt>Profiles</dt>
              <dd>{preview.profiles}</dd>
            </div>
          </dl>
          <p className="settings-muted">
            Exported on: {new Date(preview.exportedAt).toLocaleString()} (Version {preview.version})
          </p>
          <div className="settings-warning">
            <div>
              <strong>Recommendation:</strong> Take a safety copy of your current workspace before applying a restore.{' '}
              <button
                type="button"
                className="link-button"
                onClick={() => void exportJsonBackup('safety-backup', 'Safety backup downloaded')}
              >
                Download Safety Copy
              </button>
            </div>
          </div>
          <p className="settings-help">
            Nothing is written to the workspace database: the window shows the file&apos;s records until you return to the
            live workspace.
          </p>
        </div>
      )}
      <footer className="form-footer settings-restore-footer">
        {preview && preview.profiles > 0 && (
          <span className="settings-muted">Extended employee profiles in this file replace the current ones.</span>
        )}
        <button type="button" className="button ghost" onClick={onClose}>
          Cancel
        </button>
        <button type="button" className="button primary" disabled={!checked || busy} onClick={() => void restore()}>
          Confirm & Restore Workspace
        </button>
      </footer>
    </Modal>
  );
}
