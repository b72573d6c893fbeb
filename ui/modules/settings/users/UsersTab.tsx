import { Crown, KeyRound, Pencil, ShieldCheck, Trash2, UserPlus, Users } from 'lucide-react';
import { useState } from 'react';
import { Avatar } from '../../../core/components/Avatar';
import { StatusBadge } from '../../../core/components/StatusBadge';
import type { SessionUser } from '../../../core/snapshot';
import { SectionCard, TabHeading } from '../parts';
import { useSettingsTab } from '../settingsTab';
import { AddUserDialog } from './AddUserDialog';
import { DeleteUserDialog } from './DeleteUserDialog';
import { ResetPasswordForm } from './ResetPasswordForm';
import { UpdateUserDialog } from './UpdateUserDialog';

const roleReference: readonly [string, string][] = [
  ['Administrator', 'Full system access, payroll, settings & user management'],
  ['HR Manager', 'Manage employees, leaves, attendance records & reports'],
  ['Attendance Officer', 'Daily attendance entry, kiosk verification & clock-ins'],
  ['Auditor', 'Read-only compliance verification & audit trail review'],
];

/** Shown as primary: marked by the service, or the first account of the list when it is an Administrator. */
export function shownAsPrimary(user: SessionUser, index: number): boolean {
  return user.isPrimary || (index === 0 && user.role === 'Administrator');
}

type OpenDialog = { kind: 'add' } | { kind: 'update'; user: SessionUser; primary: boolean } | { kind: 'delete'; user: SessionUser };

/** "Account & security": one's own password and the workspace's local accounts. */
export function UsersTab() {
  const { data } = useSettingsTab();
  const [dialog, setDialog] = useState<OpenDialog | null>(null);
  const me = data.user;
  const close = () => setDialog(null);

  return (
    <div className="settings-stack">
      <TabHeading
        title="Good people. Clear responsibilities."
        description="Local user accounts with enforced role permissions and access management."
        actions={
          <button type="button" className="button primary" onClick={() => setDialog({ kind: 'add' })}>
            <UserPlus size={16} aria-hidden="true" />
            Add user
          </button>
        }
      />
      <SectionCard icon={KeyRound} title="Reset My Password (Offline & Kiosk Access)">
        <ResetPasswordForm email={me.email} />
      </SectionCard>
      {me.isPrimary ? (
        <div className="settings-banner settings-banner-accent">
          <strong>
            <Crown size={15} aria-hidden="true" /> Primary Workspace Administrator Privileges Active
          </strong>
          <p>
            You are signed in as the primary administrator with full privileges to create users, update credentials, and
            remove added accounts. The primary admin account is permanently protected.
          </p>
        </div>
      ) : (
        <div className="settings-banner">
          <strong>
            <ShieldCheck size={15} aria-hidden="true" /> Workspace Administrator Management
          </strong>
          <p>
            You are signed in as an administrator. You can create users and update credentials. User deletion is reserved
            strictly for the primary workspace administrator.
          </p>
        </div>
      )}
      <ul className="settings-users" aria-label="Workspace users">
        {data.users.map((user, index) => {
          const primary = shownAsPrimary(user, index);
          const own = user.id === me.id;
          return (
            <li key={user.id} className="settings-user" aria-label={user.name}>
              <Avatar name={user.name} />
              <div className="settings-user-text">
                <strong>
                  {user.name}
                  {own && <span className="pill">You</span>}
                </strong>
                <span>{user.email}</span>
                <span className="settings-user-badges">
                  <StatusBadge tone="violet" text={user.role} />
                  {primary && (
                    <span className="settings-primary" title="Original workspace owner with full administrative authority">
                      <Crown size={12} aria-hidden="true" /> Primary Admin
                    </span>
                  )}
                </span>
              </div>
              <div className="settings-user-actions">
                <button
                  type="button"
                  className="button ghost small"
                  title={`Update credentials for ${user.name}`}
                  onClick={() => setDialog({ kind: 'update', user, primary })}
                >
                  <Pencil size={14} aria-hidden="true" />
                  Update credentials
                </button>
                {!primary && !own && (
                  <button
                    type="button"
                    className="button ghost small settings-delete"
                    disabled={!me.isPrimary}
                    title={
                      me.isPrimary
                        ? `Remove ${user.name} from workspace`
                        : 'Only the primary workspace administrator has delete access'
                    }
                    onClick={() => setDialog({ kind: 'delete', user })}
                  >
                    <Trash2 size={14} aria-hidden="true" />
                    Delete
                  </button>
                )}
              </div>
            </li>
          );
        })}
      </ul>
      <SectionCard icon={Users} title="Role Permissions Quick Reference">
        <dl className="settings-roles">
          {roleReference.map(([role, text]) => (
            <div key={role}>
              <dt>{role}</dt>
              <dd>{text}</dd>
            </div>
          ))}
        </dl>
      </SectionCard>
      {dialog?.kind === 'add' && <AddUserDialog onClose={close} />}
      {dialog?.kind === 'update' && (
        <UpdateUserDialog user={dialog.user} primary={dialog.primary} own={dialog.user.id === me.id} onClose={close} />
      )}
      {dialog?.kind === 'delete' && <DeleteUserDialog user={dialog.user} onClose={close} />}
    </div>
  );
}
