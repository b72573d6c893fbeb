import { LockKeyhole } from 'lucide-react';
import { type FormEvent, useState } from 'react';
import { FormField } from '../../../core/components/FormField';
import { PasswordInput } from '../../../core/components/PasswordInput';
import { Modal } from '../../../core/components/Modal';
import { SubmitButton } from '../../../core/components/SubmitButton';
import type { SessionUser } from '../../../core/snapshot';
import { type Verdict, verifyStaff } from '../unlock';

export type UnlockPurpose = 'exit' | 'close-window' | 'badges';

export interface UnlockDialogProps {
  user: SessionUser;
  purpose: UnlockPurpose;
  /** Shown before anything is typed (a back navigation explains why the dialog opened). */
  notice?: string | undefined;
  onVerified(by: 'pin' | 'password'): void;
  onClose(): void;
}

const texts: Record<UnlockPurpose, { title: string; description: string; submit: string }> = {
  exit: {
    title: 'Admin Station Unlock',
    description: 'Station is locked for security. Enter your account login password or Kiosk Security PIN to exit Kiosk Mode.',
    submit: 'Unlock Station',
  },
  'close-window': {
    title: 'Admin Station Unlock',
    description: 'Station is locked for security. Enter your account login password or Kiosk Security PIN to exit Kiosk Mode.',
    submit: 'Unlock & Close Window',
  },
  badges: {
    title: 'Staff Verification',
    description: 'ID badges are for staff only. Enter your account login password or Kiosk Security PIN to open them.',
    submit: 'Verify & Open Badges',
  },
};

/** The password or PIN check before leaving the kiosk or opening what only staff may see. */
export function UnlockDialog({ user, purpose, notice, onVerified, onClose }: UnlockDialogProps) {
  const [entry, setEntry] = useState('');
  const [busy, setBusy] = useState(false);
  const [message, setMessage] = useState(notice ?? '');
  const text = texts[purpose];

  const submit = async (event: FormEvent<HTMLFormElement>) => {
    event.preventDefault();
    if (busy) return;
    setBusy(true);
    const verdict: Verdict = await verifyStaff(entry);
    setBusy(false);
    if (verdict.ok) {
      setEntry('');
      onVerified(verdict.by);
      return;
    }
    setMessage(verdict.message);
  };

  return (
    <Modal title={text.title} description={text.description} onClose={onClose}>
      <form className="unlock-form" onSubmit={(event) => void submit(event)} noValidate>
        <div className="unlock-user">
          <span className="unlock-initial" aria-hidden="true">
            {(user.name || user.email).slice(0, 1).toUpperCase()}
          </span>
          <span>
            <strong>{user.name}</strong>
            <small>{user.role}</small>
            <small>{user.email}</small>
          </span>
        </div>
        <p className="muted">You can unlock using your 4-6 digit Kiosk Security PIN.</p>
        <FormField label="Login Password or Kiosk PIN">
          <PasswordInput
            autoComplete="off"
            autoFocus
            placeholder="Enter password or Kiosk PIN"
            value={entry}
            onChange={(event) => {
              setEntry(event.target.value);
              setMessage('');
            }}
          />
        </FormField>
        {message && (
          <p className="alert" role="alert">
            <LockKeyhole size={16} aria-hidden="true" />
            {message}
          </p>
        )}
        <footer className="form-footer">
          <button type="button" className="button ghost" onClick={onClose}>
            Cancel
          </button>
          <SubmitButton busy={busy}>{busy ? 'Verifying Password…' : text.submit}</SubmitButton>
        </footer>
      </form>
    </Modal>
  );
}
