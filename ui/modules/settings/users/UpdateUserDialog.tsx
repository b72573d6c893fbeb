import { Info, Lock } from 'lucide-react';
import { type FormEvent, useState } from 'react';
import { FormFooter } from '../../../core/components/FormFooter';
import { Modal } from '../../../core/components/Modal';
import { PasswordInput } from '../../../core/components/PasswordInput';
import { isRole, type Role } from '../../../core/request/fields';
import { formFields } from '../../../core/readForm';
import type { SessionUser } from '../../../core/snapshot';
import { useWorkspaceStore } from '../../../core/workspaceStore';
import { Field } from '../parts';
import { RoleSelect } from './RoleSelect';
import { replacementPassword } from './passwordRules';

export interface UpdateUserDialogProps {
  user: SessionUser;
  /** Shown as the primary administrator: the role stays Administrator. */
  primary: boolean;
  /** The signed-in user's own account: no password field here (Reset My Password asks for the current one). */
  own: boolean;
  onClose(): void;
}

/** "Update User Credentials": name, e-mail, role and, for other accounts, a new password. */
export function UpdateUserDialog({ user, primary, own, onClose }: UpdateUserDialogProps) {
  const { mutate, notify } = useWorkspaceStore.getState();
  const [busy, setBusy] = useState(false);

  const submit = async (event: FormEvent<HTMLFormElement>) => {
    event.preventDefault();
    const fields = formFields(event.currentTarget);
    const { password, problem } = own ? {} : replacementPassword(fields.password ?? '');
    if (problem) {
      notify(problem, true);
      return;
    }
    const chosen = (fields.role ?? '').trim();
    const role: Role = primary ? 'Administrator' : isRole(chosen) ? chosen : 'Auditor';
    const name = (fields.name ?? '').trim();
    setBusy(true);
    const updated = await mutate('updateUser', {
      id: user.id,
      name,
      email: (fields.email ?? '').trim(),
      role,
      ...(password === undefined ? {} : { password }),
    });
    setBusy(false);
    if (!updated) return;
    notify(`Credentials updated for ${name}`);
    onClose();
  };

  return (
    <Modal
      title="Update User Credentials"
      description={`Update credentials, role permissions, or reset password for ${user.name}.`}
      onClose={onClose}
    >
      <form onSubmit={(event) => void submit(event)}>
        <Field label="Full name">
          <input name="name" required maxLength={120} defaultValue={user.name} />
        </Field>
        <Field label="Email address">
          <input name="email" type="email" required defaultValue={user.email} />
        </Field>
        {primary ? (
          <Field label="Role (Primary Administrator · Locked)">
            <input name="lockedRole" value="Administrator" readOnly />
          </Field>
        ) : (
          <Field label="Role">
            <RoleSelect defaultValue={user.role} />
          </Field>
        )}
        {own ? (
          <p className="settings-note">
            <Info size={15} aria-hidden="true" />
            <span>Use Reset My Password to change your own password.</span>
          </p>
        ) : (
          <Field label="New password (leave blank to keep current password)">
            <PasswordInput
              name="password"
              maxLength={128}
              autoComplete="new-password"
              placeholder="Leave blank to preserve current password"
            />
          </Field>
        )}
        {primary && (
          <p className="settings-help">
            <Lock size={13} aria-hidden="true" /> The primary workspace administrator always keeps the Administrator role.
          </p>
        )}
        <FormFooter busy={busy} submitLabel="Save changes" onCancel={onClose} />
      </form>
    </Modal>
  );
}
