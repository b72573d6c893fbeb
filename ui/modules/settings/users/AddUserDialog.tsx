import { type FormEvent, useState } from 'react';
import { FormFooter } from '../../../core/components/FormFooter';
import { Modal } from '../../../core/components/Modal';
import { PasswordInput } from '../../../core/components/PasswordInput';
import { isRole } from '../../../core/request/fields';
import { formFields } from '../../../core/readForm';
import { useWorkspaceStore } from '../../../core/workspaceStore';
import { Field } from '../parts';
import { RoleSelect } from './RoleSelect';
import { newAccountPasswordProblem } from './passwordRules';

export interface AddUserDialogProps {
  onClose(): void;
}

/** "Welcome someone to the workspace": a new local account with a role. */
export function AddUserDialog({ onClose }: AddUserDialogProps) {
  const { mutate, notify } = useWorkspaceStore.getState();
  const [busy, setBusy] = useState(false);

  const submit = async (event: FormEvent<HTMLFormElement>) => {
    event.preventDefault();
    const fields = formFields(event.currentTarget);
    const password = fields.password ?? '';
    const problem = newAccountPasswordProblem(password);
    if (problem) {
      notify(problem, true);
      return;
    }
    setBusy(true);
    const created = await mutate('createUser', {
      name: fields.name ?? '',
      email: (fields.email ?? '').trim(),
      password,
      role: isRole(fields.role) ? fields.role : 'Administrator',
    });
    setBusy(false);
    if (!created) return;
    notify('Local user created');
    onClose();
  };

  return (
    <Modal title="Welcome someone to the workspace" description="Create a local account with a specific role." onClose={onClose}>
      <form onSubmit={(event) => void submit(event)}>
        <Field label="Full name">
          <input name="name" required maxLength={120} autoComplete="off" />
        </Field>
        <Field label="Email">
          <input name="email" type="email" required autoComplete="off" />
        </Field>
        <Field label="Password">
          <PasswordInput name="password" required maxLength={128} autoComplete="new-password" />
        </Field>
        <Field label="Role">
          <RoleSelect />
        </Field>
        <FormFooter busy={busy} submitLabel="Create account" onCancel={onClose} />
      </form>
    </Modal>
  );
}
