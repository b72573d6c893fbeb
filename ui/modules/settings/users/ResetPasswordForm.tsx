import { LoaderCircle } from 'lucide-react';
import { type FormEvent, useState } from 'react';
import { PasswordInput } from '../../../core/components/PasswordInput';
import { useWorkspaceStore } from '../../../core/workspaceStore';
import { type Feedback, FeedbackBox, Field } from '../parts';
import { ownPasswordProblem } from './passwordRules';

const empty = { current: '', next: '', confirm: '' };

export interface ResetPasswordFormProps {
  email: string;
  /** Called after the service accepted the new password. */
  onChanged?(): void;
}

/** "Reset My Password": the signed-in user's own password, with the current one required. */
export function ResetPasswordForm({ email, onChanged }: ResetPasswordFormProps) {
  const mutate = useWorkspaceStore((state) => state.mutate);
  const notify = useWorkspaceStore((state) => state.notify);
  const [fields, setFields] = useState(empty);
  const [feedback, setFeedback] = useState<Feedback | null>(null);
  const [sending, setSending] = useState(false);

  const type = (name: keyof typeof empty) => (event: { target: { value: string } }) => {
    setFields((current) => ({ ...current, [name]: event.target.value }));
    setFeedback(null);
  };

  const submit = async (event: FormEvent<HTMLFormElement>) => {
    event.preventDefault();
    const problem = ownPasswordProblem(fields);
    if (problem) {
      setFeedback({ text: problem, error: true });
      return;
    }
    setSending(true);
    const changed = await mutate('changeOwnPassword', { currentPassword: fields.current, newPassword: fields.next });
    setSending(false);
    if (!changed) {
      setFeedback({ text: 'Failed to update account password. Please try again.', error: true });
      return;
    }
    setFields(empty);
    setFeedback({
      text: 'Account password updated! Use your email and this password for offline login and kiosk unlock.',
      error: false,
    });
    notify('Account password updated successfully');
    onChanged?.();
  };

  return (
    <form className="settings-password-form" onSubmit={(event) => void submit(event)} noValidate>
      <p className="settings-help">
        Update the local password for <strong>{email}</strong>. Use this email and password to sign in when offline or to
        unlock Kiosk Mode.
      </p>
      <Field label="Current Password">
        <PasswordInput autoComplete="current-password" value={fields.current} onChange={type('current')} />
      </Field>
      <Field label="New Password">
        <PasswordInput
          autoComplete="new-password"
          maxLength={128}
          placeholder="Enter new password (min. 6 characters)"
          value={fields.next}
          onChange={type('next')}
        />
      </Field>
      <Field label="Confirm New Password">
        <PasswordInput
          autoComplete="new-password"
          maxLength={128}
          placeholder="Re-enter new password"
          value={fields.confirm}
          onChange={type('confirm')}
        />
      </Field>
      <FeedbackBox feedback={feedback} />
      <div className="settings-actions">
        <button type="submit" className="button primary" disabled={sending || fields.next === '' || fields.confirm === ''}>
          {sending && <LoaderCircle className="spin" size={16} aria-hidden="true" />}
          {sending ? 'Resetting Password...' : 'Reset Password'}
        </button>
      </div>
    </form>
  );
}
