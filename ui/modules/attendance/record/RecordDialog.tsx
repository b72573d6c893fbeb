import { type FormEvent, useId, useState } from 'react';
import { EmployeePicker } from '../../../core/components/EmployeePicker';
import { FormField } from '../../../core/components/FormField';
import { FormFooter } from '../../../core/components/FormFooter';
import { Modal } from '../../../core/components/Modal';
import { formatMinutes, isCalendarDate } from '../../../core/dates';
import type { AttendanceRecord, Snapshot } from '../../../core/snapshot';
import { useWorkspaceStore } from '../../../core/workspaceStore';
import { effectiveDefaultBreak } from '../breaks/breakRules';
import { useBreakStore } from '../breaks/breakStore';
import { shiftFigures, zonedInputInstant, zonedInputValue } from './recordTimes';

export interface RecordDialogProps {
  data: Snapshot;
  /** The record to correct; a new entry without one. */
  record?: AttendanceRecord | undefined;
  date: string;
  onClose(): void;
}

const presets = [
  [0, 'None (0m)'],
  [30, '30 mins'],
  [45, '45 mins'],
  [60, '1 hr (60m)'],
  [90, '1 hr 30 mins (90m)'],
] as const;

interface Draft {
  employeeId: string;
  workDate: string;
  clockIn: string;
  clockOut: string;
  breakMinutes: string;
  reason: string;
}

function initialDraft(data: Snapshot, record: AttendanceRecord | undefined, date: string): Draft {
  const zone = data.settings.timezone;
  if (!record) {
    const store = useBreakStore.getState();
    return {
      employeeId: '',
      workDate: date,
      clockIn: `${date}T09:00`,
      clockOut: `${date}T18:00`,
      breakMinutes: String(effectiveDefaultBreak(store.defaultBreakMinutes, data.settings.autoDeductBreakMinutes)),
      reason: '',
    };
  }
  const closed = Boolean(record.clockOut);
  return {
    employeeId: record.employeeId,
    workDate: record.workDate,
    clockIn: zonedInputValue(record.clockIn, zone) || `${record.workDate}T09:00`,
    clockOut: closed ? zonedInputValue(record.clockOut ?? '', zone) : '',
    breakMinutes: String(closed ? record.breakMinutes : 0),
    reason: 'Attendance break & shift adjustment',
  };
}

type Errors = Partial<Record<keyof Draft, string>>;

function check(draft: Draft, clockIn: number, clockOut: number | null): Errors {
  const errors: Errors = {};
  if (!draft.employeeId) errors.employeeId = 'Choose the employee this workday belongs to.';
  if (!isCalendarDate(draft.workDate)) errors.workDate = 'Enter the work date.';
  if (!Number.isFinite(clockIn)) errors.clockIn = 'Enter the clock-in date and time.';
  if (clockOut !== null && !Number.isFinite(clockOut)) errors.clockOut = 'Enter a complete date and time, or leave it empty.';
  const reason = draft.reason.trim().length;
  if (reason < 3 || reason > 500) errors.reason = 'Entry or correction reason: enter 3–500 characters';
  return errors;
}

/** Records a workday or corrects one, in the organization's time zone. */
export function RecordDialog({ data, record, date, onClose }: RecordDialogProps) {
  const zone = data.settings.timezone;
  const pickerId = useId();
  const [draft, setDraft] = useState(() => initialDraft(data, record, date));
  const [errors, setErrors] = useState<Errors>({});
  const [busy, setBusy] = useState(false);
  const set = (field: keyof Draft) => (value: string) => setDraft((current) => ({ ...current, [field]: value }));

  const clockIn = zonedInputInstant(draft.clockIn, zone);
  const clockOut = draft.clockOut ? zonedInputInstant(draft.clockOut, zone) : null;
  const figures = shiftFigures(clockIn, clockOut, Number(draft.breakMinutes));

  const submit = async (event: FormEvent<HTMLFormElement>) => {
    event.preventDefault();
    const found = check(draft, clockIn, clockOut);
    setErrors(found);
    if (Object.keys(found).length > 0) return;
    setBusy(true);
    const saved = await useWorkspaceStore.getState().mutate('attendance', {
      employeeId: draft.employeeId,
      workDate: draft.workDate,
      reason: draft.reason.trim(),
      clockIn: new Date(clockIn).toISOString(),
      clockOut: clockOut === null ? null : new Date(clockOut).toISOString(),
      breakMinutes: figures.breakMinutes,
    });
    setBusy(false);
    if (!saved) return;
    if (clockOut !== null) useBreakStore.getState().setManualBreakTotal(draft.employeeId, draft.workDate, figures.breakMinutes);
    onClose();
    useWorkspaceStore.getState().notify('Attendance saved with an audit record');
  };

  return (
    <Modal
      title="A record of their workday"
      description="Add a workday or correct an existing entry. Use the next calendar date for an overnight clock-out."
      wide
      onClose={onClose}
    >
      <form className="record-form" onSubmit={(event) => void submit(event)} noValidate>
        <FormField label="Employee" htmlFor={pickerId} error={errors.employeeId}>
          <EmployeePicker id={pickerId} employees={data.employees} value={draft.employeeId} onChange={set('employeeId')} />
        </FormField>
        <div className="form-grid">
          <FormField label="Work date (organization time)" error={errors.workDate}>
            <input type="date" value={draft.workDate} onChange={(event) => set('workDate')(event.target.value)} required />
          </FormField>
          <FormField label="Unpaid break (minutes)">
            <input
              type="number"
              min={0}
              max={1440}
              value={draft.breakMinutes}
              disabled={!draft.clockOut}
              onChange={(event) => set('breakMinutes')(event.target.value)}
            />
          </FormField>
        </div>
        <div className="break-presets" role="group" aria-label="Break presets">
          {presets.map(([minutes, label]) => (
            <button
              key={minutes}
              type="button"
              className="chip-button"
              disabled={!draft.clockOut}
              aria-pressed={Number(draft.breakMinutes) === minutes}
              onClick={() => set('breakMinutes')(String(minutes))}
            >
              {label}
            </button>
          ))}
        </div>
        <div className="form-grid">
          <FormField label={`Clock in (${zone})`} error={errors.clockIn}>
            <input type="datetime-local" value={draft.clockIn} onChange={(event) => set('clockIn')(event.target.value)} required />
          </FormField>
          <FormField label="Clock out · leave empty if working" error={errors.clockOut}>
            <input type="datetime-local" value={draft.clockOut} onChange={(event) => set('clockOut')(event.target.value)} />
          </FormField>
        </div>
        {figures.gross > 0 && (
          <p className="shift-banner">
            <span>
              <small>Work Time (Gross)</small>
              <strong>{formatMinutes(figures.gross)}</strong>
            </span>
            <span aria-hidden="true">−</span>
            <span>
              <small>Break</small>
              <strong>{formatMinutes(figures.breakMinutes)}</strong>
            </span>
            <span aria-hidden="true">=</span>
            <span>
              <small>Actual Time (Net)</small>
              <strong>{formatMinutes(figures.net)}</strong>
            </span>
          </p>
        )}
        <FormField label="Entry or correction reason" error={errors.reason}>
          <textarea
            rows={3}
            maxLength={500}
            value={draft.reason}
            placeholder="Why is this record being added or adjusted?"
            onChange={(event) => set('reason')(event.target.value)}
            required
          />
        </FormField>
        <FormFooter busy={busy} submitLabel="Save attendance" onCancel={onClose} />
      </form>
    </Modal>
  );
}
