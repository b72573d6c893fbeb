import { Eye, EyeOff, KeyRound } from 'lucide-react';
import { type FormEvent, useState } from 'react';
import { FormField } from '../../../core/components/FormField';
import { PasswordInput } from '../../../core/components/PasswordInput';
import {
  currentKioskPin,
  defaultKioskPin,
  isFactoryKioskPin,
  isValidKioskPin,
  kioskPinKey,
  matchesKioskPin,
  resetKioskPin,
  setKioskPin,
} from '../../../core/kioskPin';
import { useWorkspaceStore } from '../../../core/workspaceStore';
import { pinDigits, pinNotSaved } from '../../settings/kiosk/pinForm';
import { useStoredText } from '../preferences';

export const factoryPinNotice =
  'The kiosk PIN is still the factory default. Until you set your own, the kiosk unlocks only with the account password.';

/** The emergency PIN: shown, changed and reset only by those who may change settings. */
export function PinCard() {
  const [, refresh] = useStoredText(kioskPinKey);
  const [revealed, setRevealed] = useState(false);
  const [fields, setFields] = useState({ current: '', next: '', confirm: '' });
  const [feedback, setFeedback] = useState<{ text: string; error: boolean } | null>(null);
  const factory = isFactoryKioskPin();
  const notify = useWorkspaceStore((state) => state.notify);

  const change = (name: keyof typeof fields) => (value: string) => {
    setFields((current) => ({ ...current, [name]: pinDigits(value) }));
    setFeedback(null);
  };

  const update = (event: FormEvent<HTMLFormElement>) => {
    event.preventDefault();
    if (!matchesKioskPin(fields.current)) return setFeedback({ text: 'Current Emergency PIN is incorrect.', error: true });
    if (!isValidKioskPin(fields.next)) return setFeedback({ text: 'New PIN must be between 4 and 6 digits.', error: true });
    if (fields.next !== fields.confirm) return setFeedback({ text: 'New PIN and confirmation PIN do not match.', error: true });
    const saved = setKioskPin(fields.next);
    refresh();
    if (!saved) return setFeedback({ text: pinNotSaved, error: true });
    setFields({ current: '', next: '', confirm: '' });
    setFeedback({ text: 'Emergency Attendance PIN updated successfully.', error: false });
    notify('Kiosk emergency PIN updated');
  };

  const reset = () => {
    const done = resetKioskPin();
    refresh();
    if (!done) return setFeedback({ text: pinNotSaved, error: true });
    setFields({ current: '', next: '', confirm: '' });
    setFeedback({ text: `PIN reset to factory default (${defaultKioskPin}).`, error: false });
    notify(`Kiosk PIN reset to default (${defaultKioskPin})`);
  };

  return (
    <section className="settings-card" aria-labelledby="pin-card-title">
      <header>
        <h3 id="pin-card-title">
          <KeyRound size={16} aria-hidden="true" /> Emergency Manual Punch PIN
        </h3>
        <span className={factory ? 'pill warning' : 'pill'}>{factory ? `Default PIN (${defaultKioskPin})` : 'Custom PIN Active'}</span>
      </header>
      {factory && <p className="alert warning-note">{factoryPinNotice}</p>}
      <p className="active-pin">
        Active PIN: <strong>{revealed ? currentKioskPin() : '••••'}</strong>
        <button type="button" className="link-button" onClick={() => setRevealed(!revealed)}>
          {revealed ? <EyeOff size={14} aria-hidden="true" /> : <Eye size={14} aria-hidden="true" />}
          {revealed ? 'Hide PIN' : 'Reveal PIN'}
        </button>
      </p>
      <form className="pin-form" onSubmit={update} noValidate>
        <FormField label="Current PIN">
          <PasswordInput inputMode="numeric" autoComplete="off" value={fields.current} onChange={(event) => change('current')(event.target.value)} />
        </FormField>
        <FormField label="New PIN (4-6 digits)">
          <PasswordInput inputMode="numeric" autoComplete="off" value={fields.next} onChange={(event) => change('next')(event.target.value)} />
        </FormField>
        <FormField label="Confirm PIN">
          <PasswordInput inputMode="numeric" autoComplete="off" value={fields.confirm} onChange={(event) => change('confirm')(event.target.value)} />
        </FormField>
        {feedback && (
          <p className={feedback.error ? 'alert' : 'alert success'} role={feedback.error ? 'alert' : 'status'}>
            {feedback.text}
          </p>
        )}
        <div className="pin-actions">
          <button type="submit" className="button primary small">
            Update PIN
          </button>
          {!factory && (
            <button type="button" className="button ghost small" onClick={reset}>
              {`Reset to Default (${defaultKioskPin})`}
            </button>
          )}
        </div>
      </form>
    </section>
  );
}
