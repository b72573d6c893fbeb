import { CalendarClock, Database, FileJson, LifeBuoy, ShieldAlert } from 'lucide-react';
import { type ReactNode, useState } from 'react';
import { useNavigate } from 'react-router';
import { StatusBadge } from '../../../core/components/StatusBadge';
import { hrRequest } from '../../../core/request/hrRequest';
import { setSignInNotice } from '../../../core/session/signInNotice';
import { useWorkspaceStore } from '../../../core/workspaceStore';
import { failureText, TabHeading } from '../parts';
import { exportJsonBackup } from './exportJson';
import { JsonRestoreDialog } from './JsonRestoreDialog';

export const restoredNotice = 'Workspace restored. Sign in with the restored account.';

interface BackupRowProps {
  icon: typeof Database;
  title: string;
  badge: ReactNode;
  children: ReactNode;
  actions?: ReactNode;
}

function BackupRow({ icon: Icon, title, badge, children, actions }: BackupRowProps) {
  return (
    <section className="settings-backup-row" aria-label={title}>
      <span className="settings-card-icon">
        <Icon size={18} aria-hidden="true" />
      </span>
      <div className="settings-backup-text">
        <h2>
          {title} {badge}
        </h2>
        {children}
      </div>
      {actions && <div className="settings-backup-actions">{actions}</div>}
    </section>
  );
}

/** "Backups & recovery": the daily copy, SQLite backup and restore, and the portable JSON backup. */
export function BackupsTab() {
  const navigate = useNavigate();
  const [busy, setBusy] = useState(false);
  const [restoreOpen, setRestoreOpen] = useState(false);

  const sqlite = async (method: 'backup' | 'restore') => {
    const { notify, setData } = useWorkspaceStore.getState();
    setBusy(true);
    try {
      const reply = await hrRequest(method);
      if (!reply.saved) return;
      if (method === 'backup') {
        notify('Verified backup saved');
        return;
      }
      // The restore ended the session: the window goes back to the sign-in screen, which says why.
      setSignInNotice(restoredNotice);
      setData(null);
    } catch (failure) {
      notify(failureText(failure, 'Operation failed'), true);
    } finally {
      setBusy(false);
    }
  };

  const exportJson = async () => {
    setBusy(true);
    await exportJsonBackup('nuvelo-hr-backup', 'Complete portable JSON backup downloaded');
    setBusy(false);
  };

  return (
    <div className="settings-stack">
      <TabHeading title="A safe place for your work" description="Your local SQLite workspace, automated snapshots, and verified backups." />
      <div className="settings-card settings-backups">
        <BackupRow icon={CalendarClock} title="Automated Daily Rolling Backups" badge={<StatusBadge tone="green" text="Active" />}>
          <p>
            7-day rolling snapshots are automatically generated and preserved in your workspace <code>backups/</code> folder
            on every launch.
          </p>
          <p className="settings-muted">Automatic</p>
        </BackupRow>
        <BackupRow
          icon={Database}
          title="Direct SQLite Database Snapshot"
          badge={<StatusBadge tone="violet" text="Native" />}
          actions={
            <>
              <button
                type="button"
                className="button primary small"
                title="Export consistent raw SQLite snapshot"
                disabled={busy}
                onClick={() => void sqlite('backup')}
              >
                Back up now
              </button>
              <button
                type="button"
                className="button ghost small"
                title="Restore workspace from an SQLite backup file"
                disabled={busy}
                onClick={() => void sqlite('restore')}
              >
                Restore SQLite
              </button>
            </>
          }
        >
          <p>Save or restore a consistent raw SQLite snapshot with verified integrity checks.</p>
        </BackupRow>
        <BackupRow
          icon={FileJson}
          title="Full JSON Portable Workspace Backup"
          badge={<StatusBadge tone="violet" text="Portable" />}
          actions={
            <>
              <button
                type="button"
                className="button primary small"
                title="Export all data to JSON file"
                disabled={busy}
                onClick={() => void exportJson()}
              >
                Export JSON
              </button>
              <button
                type="button"
                className="button ghost small"
                title="Restore workspace from an exported JSON file"
                disabled={busy}
                onClick={() => setRestoreOpen(true)}
              >
                Restore JSON
              </button>
            </>
          }
        >
          <p>Download or restore a complete snapshot including all employees, profiles, attendance, leaves, payroll, and settings.</p>
        </BackupRow>
        <div className="settings-warning settings-notice-block" role="note">
          <ShieldAlert size={18} aria-hidden="true" />
          <div>
            <strong>Confidential Workforce Data & Security Notice</strong>
            <p>
              Backups include personnel data and password hashes. Keep exported files in a private, protected folder or
              encrypted storage drive.
            </p>
          </div>
        </div>
        <BackupRow
          icon={LifeBuoy}
          title="Error Screen & Workspace Recovery"
          badge={null}
          actions={
            <button type="button" className="button ghost small" onClick={() => navigate('/error-preview')}>
              Preview error page
            </button>
          }
        >
          <p>Preview the human-friendly recovery screen and error diagnostics.</p>
        </BackupRow>
      </div>
      {restoreOpen && <JsonRestoreDialog onClose={() => setRestoreOpen(false)} />}
    </div>
  );
}
