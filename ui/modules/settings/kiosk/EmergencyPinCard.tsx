import { Eye, EyeOff, KeyRound, RotateCcw, TriangleAlert } from 'lucide-react';
import { type FormEvent, useState } from 'react';
import { confirmAction } from '../../../core/components/ConfirmDialog';
import { PasswordInput } from '../../../core/components/PasswordInput';
import { StatusBadge } from '../../../core/components/StatusBadge';
import { defaultKioskPin, resetKioskPin, setKioskPin } from '../../../core/kioskPin';
import { useWorkspaceStore } from '../../../core/workspaceStore';
import { type Feedback, FeedbackBox, Field, SectionCard } from '../parts';
import { pinChangeProblem, pinDigits, pinNotSaved } from './pinForm';

export interface EmergencyPinCardProps {
  /** The PIN in force. */
  pin: string;
  revealed: boolean;
  onRevealChange(revealed: boolean): void;
  /** Called after the stored PIN changed, so the tab reads it again. */
  onPinChanged(): void;
}

const factoryWarning =
  'The kiosk PIN is still the factory default. Until you set your own, the kiosk unlocks only with the account password.';

/** Shows, changes and resets the kiosk's emergency PIN; every write is read back from storage. */
export function EmergencyPinCard({ pin, revealed, onRevealChange, onPinChanged }: EmergencyPinCardProps) {
  const notify = useWorkspaceStore((state) => state.notify);
  const [fields, setFields] = useState({ current: '', next: '', confirm: '' });
  const [feedback, setFeedback] = useState<Feedback | null>(null);
  const factory = pin === defaultKioskPin;

  const type = (name: keyof typeof fields) => (event: { target: { value: string } }) => {
    setFields((current) => ({ ...current, [name]: pinDigits(event.target.value) }));
    setFeedback(null);
  };

  const update = (event: FormEvent<HTMLFormElement>) => {
    event.preventDefault();
    const problem = pinChangeProblem(fields);
    if (problem) {
      setFeedback({ text: problem, error: true });
      return;
    }
    const saved = setKioskPin(fields.next);
    onPinChanged();
    if (!saved) {
      setFeedback({ text: pinNotSaved, error: true });
      return;
    }
    setFields({ current: '', next: '', confirm: '' });
    setFeedback({ text: 'Emergency Attendance PIN updated successfully.', error: false });
    notify('Emergency Attendance PIN updated successfully');
  };

  const reset = async () => {
    const yes = await confirmAction({
      title: 'Reset Emergency PIN',
      message: `Reset Emergency Attendance PIN back to the default factory PIN (${defaultKioskPin})?`,
      confirmLabel: 'Reset PIN',
      destructive: true,
    });
    if (!yes) return;
    const done = resetKioskPin();
    onPinChanged();
    if (!done) {
      setFeedback({ text: pinNotSaved, error: true });
      return;
    }
    setFields({ current: '', next: '', confirm: '' });
    setFeedback({ text: `Emergency Attendance PIN reset to default (${defaultKioskPin}).`, error: false });
    notify(`Emergency Attendance PIN reset to default (${defaultKioskPin})`);
  };

  return (
    <SectionCard
      icon={KeyRound}
      title="Emergency Attendance Authorization PIN"
      description="Required at the reception kiosk when employees forget their QR badge or the webcam scanner is unavailable."
      badge={
        factory ? (
          <StatusBadge tone="amber" text={`Using Default PIN (${defaultKioskPin})`} />
        ) : (
          <StatusBadge tone="green" text="Custom PIN Active" />
        )
      }
    >
      {factory && (
        <p className="settings-warning" role="note">
          <TriangleAlert size={16} aria-hidden="true" />
          {factoryWarning}
        </p>
      )}
      <div className="settings-pin-line">
        <span>
          Active Emergency PIN: <strong className="settings-pin-value">{revealed ? pin : '••••'}</strong>
        </span>
        <button type="button" className="button ghost small" onClick={() => onRevealChange(!revealed)}>
          {revealed ? <EyeOff size={14} aria-hidden="true" /> : <Eye size={14} aria-hidden="true" />}
          {revealed ? 'Hide PIN' : 'Reveal PIN'}
        </button>
      </div>
      <p className="settings-help">
        Share this PIN with designated supervisors or reception staff who oversee manual emergency clock-ins.
      </p>
      <form className="settings-pin-form" onSubmit={update}>
        <Field label="Current Emergency PIN">
          <PasswordInput
            inputMode="numeric"
            autoComplete="off"
            placeholder={`Enter current PIN (default: ${defaultKioskPin})`}
            value={fields.current}
            onChange={type('current')}
          />
        </Field>
        <Field label="New Emergency PIN (4 to 6 digits)">
          <PasswordInput inputMode="numeric" autoComplete="off" value={fields.next} onChange={type('next')} />
        </Field>
        <Field label="Confirm New Emergency PIN">
          <PasswordInput
            inputMode="numeric"
            autoComplete="off"
            placeholder="Re-enter new PIN"
            value={fields.confirm}
            onChange={type('confirm')}
          />
        </Field>
        <div className="settings-actions">
          <button type="submit" className="button primary" disabled={fields.next === '' || fields.confirm === ''}>
            Update Emergency PIN
          </button>
          {!factory && (
            <button type="button" className="button ghost" onClick={() => void reset()}>
              <RotateCcw size={14} aria-hidden="true" />
              Reset to Default ({defaultKioskPin})
            </button>
          )}
        </div>
      </form>
      <FeedbackBox feedback={feedback} />
    </SectionCard>
  );
}
