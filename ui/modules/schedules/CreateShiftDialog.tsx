import { type FormEvent, useState } from 'react';
import { FormField } from '../../core/components/FormField';
import { FormFooter } from '../../core/components/FormFooter';
import { Modal } from '../../core/components/Modal';
import { requestSchemas } from '../../core/request/schemas';
import { useWorkspaceStore } from '../../core/workspaceStore';
import { shiftColours } from './shiftFacts';

interface ShiftFields {
  name: string;
  start: string;
  end: string;
  breakMinutes: string;
  color: string;
}

type Errors = Partial<Record<keyof ShiftFields, string>>;

const messages: Partial<Record<keyof ShiftFields, string>> = {
  name: 'Enter a schedule name of up to 120 characters',
  start: 'Choose a start time',
  end: 'Choose an end time',
  breakMinutes: 'Enter a whole number of minutes from 0 to 480',
};

/** The payload of the form, or the message of each field that is wrong. */
export function readShift(fields: ShiftFields) {
  const minutes = fields.breakMinutes.trim() === '' ? Number.NaN : Number(fields.breakMinutes);
  const parsed = requestSchemas.saveShift.safeParse({ ...fields, breakMinutes: minutes });
  if (parsed.success) return { ok: true as const, payload: parsed.data };
  const errors: Errors = {};
  for (const issue of parsed.error.issues) {
    const field = String(issue.path[0]) as keyof ShiftFields;
    errors[field] ??= messages[field] ?? issue.message;
  }
  return { ok: false as const, errors };
}

/** "Shape a better workday": a new fixed schedule. */
export function CreateShiftDialog({ onClose }: { onClose(): void }) {
  const mutate = useWorkspaceStore((state) => state.mutate);
  const notify = useWorkspaceStore((state) => state.notify);
  const [fields, setFields] = useState<ShiftFields>({ name: '', start: '09:00', end: '18:00', breakMinutes: '60', color: 'violet' });
  const [errors, setErrors] = useState<Errors>({});
  const [busy, setBusy] = useState(false);
  const set = (field: keyof ShiftFields) => (event: { target: { value: string } }) => {
    setFields((current) => ({ ...current, [field]: event.target.value }));
    setErrors((current) => ({ ...current, [field]: undefined }));
  };

  const submit = async (event: FormEvent<HTMLFormElement>) => {
    event.preventDefault();
    if (busy) return;
    const shift = readShift(fields);
    if (!shift.ok) {
      setErrors(shift.errors);
      return;
    }
    setBusy(true);
    const saved = await mutate('saveShift', shift.payload);
    setBusy(false);
    if (saved) {
      notify('Schedule created');
      onClose();
    }
  };

  return (
    <Modal title="Shape a better workday" description="Create a reusable fixed schedule." onClose={onClose}>
      <form onSubmit={submit} noValidate>
        <FormField label="Schedule name" error={errors.name}>
          <input value={fields.name} maxLength={120} placeholder="Evening support" onChange={set('name')} required />
        </FormField>
        <div className="form-grid">
          <FormField label="Start time" error={errors.start}>
            <input type="time" value={fields.start} onChange={set('start')} required />
          </FormField>
          <FormField label="End time" error={errors.end}>
            <input type="time" value={fields.end} onChange={set('end')} required />
          </FormField>
          <FormField label="Unpaid break (minutes)" error={errors.breakMinutes}>
            <input type="number" min={0} max={480} step={1} value={fields.breakMinutes} onChange={set('breakMinutes')} required />
          </FormField>
          <FormField label="Schedule color">
            <select value={fields.color} onChange={set('color')}>
              {shiftColours.map(([value, label]) => (
                <option key={value} value={value}>
                  {label}
                </option>
              ))}
            </select>
          </FormField>
        </div>
        <FormFooter busy={busy} submitLabel="Create schedule" onCancel={onClose} />
      </form>
    </Modal>
  );
}
