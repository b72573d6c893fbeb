import { Delete } from 'lucide-react';
import { type FormEvent, useMemo, useState } from 'react';
import { FormField } from '../../../core/components/FormField';
import { PasswordInput } from '../../../core/components/PasswordInput';
import { Modal } from '../../../core/components/Modal';
import { SubmitButton } from '../../../core/components/SubmitButton';
import { dateInZone, formatMinutes, timeInZone } from '../../../core/dates';
import { attendanceByEmployee } from '../../../core/indexes';
import type { AttendanceRecord, Employee, Snapshot } from '../../../core/snapshot';
import { useDeductionPolicy } from '../../attendance/attendanceContext';
import { breakForClockOut, recordedBreakMinutes } from '../../attendance/breaks/breakRules';
import { useBreakStore } from '../../attendance/breaks/breakStore';
import type { PunchOutcome, PunchRequest } from '../kioskPunch';
import { searchEmployees } from '../matching';
import { autoAction, firstName, openRecordOf, type PunchAction } from '../punchPlan';
import { pinDigits } from '../../settings/kiosk/pinForm';
import { verifyPunchPin } from '../unlock';

const shownCards = 50;
const breakChoices = [
  [0, 'None (0m)'],
  [30, '30 mins'],
  [60, '1 hr (60m)'],
  [90, '1 hr 30m (90m)'],
] as const;
const noRecords: readonly AttendanceRecord[] = [];

export interface EmergencyPunchDialogProps {
  data: Snapshot;
  onPunch(request: PunchRequest): Promise<PunchOutcome>;
  onClose(): void;
}

function clock(instant: string, timeZone: string | undefined): string {
  const time = Date.parse(instant);
  return Number.isFinite(time) ? timeInZone(time, timeZone) : instant;
}

/** Today's state of an employee as the card shows it. */
function dayState(records: readonly AttendanceRecord[], now: number, timeZone: string | undefined): string {
  const open = openRecordOf(records, now);
  if (open) return `Clocked In since ${clock(open.clockIn, timeZone)}`;
  const today = dateInZone(now, timeZone);
  const closed = records.find((record) => record.workDate === today && record.clockOut);
  return closed?.clockOut ? `Shift ended (${clock(closed.clockOut, timeZone)})` : 'Not clocked in today';
}

/** Manual punch by code or name, authorized by the kiosk PIN. */
export function EmergencyPunchDialog({ data, onPunch, onClose }: EmergencyPunchDialogProps) {
  const zone = data.settings.timezone;
  const byEmployee = attendanceByEmployee(data.attendance);
  const sessions = useBreakStore((state) => state.sessions);
  const policy = useDeductionPolicy(data.settings.autoDeductBreakMinutes);
  const [now] = useState(() => Date.now());
  const recordsOf = (employee: Employee) => byEmployee.get(employee.id) ?? noRecords;
  const proposed = (employee: Employee | undefined): PunchAction => {
    if (!employee) return 'Clock In';
    const open = openRecordOf(recordsOf(employee), now);
    return autoAction(open, open ? useBreakStore.getState().day(employee.id, open.workDate) : undefined);
  };

  const firstActive = data.employees.find((employee) => employee.status !== 'Archived');
  const [search, setSearch] = useState('');
  const [selectedId, setSelectedId] = useState(firstActive?.id ?? '');
  const [action, setAction] = useState<PunchAction>(() => proposed(firstActive));
  const [customBreak, setCustomBreak] = useState<number | undefined>(undefined);
  const [pin, setPin] = useState('');
  const [error, setError] = useState('');
  const [busy, setBusy] = useState(false);

  const matches = useMemo(() => searchEmployees(data.employees, search), [data.employees, search]);
  const selected = data.employees.find((employee) => employee.id === selectedId);
  const open = selected ? openRecordOf(recordsOf(selected), now) : undefined;
  const openDay = selected && open ? sessions[`${open.workDate}::${selected.id}`] : undefined;
  const punched = recordedBreakMinutes(openDay);
  const autoBreak =
    open && selected
      ? breakForClockOut({ day: openDay, shiftSeconds: (now - Date.parse(open.clockIn)) / 1000, existingBreak: open.breakMinutes, policy, at: now })
      : 0;

  const choose = (employee: Employee) => {
    setSelectedId(employee.id);
    setAction(proposed(employee));
    setCustomBreak(undefined);
    setError('');
  };
  const type = (change: (current: string) => string) => {
    setSearch(change);
    setError('');
  };
  const pinKey = (change: (current: string) => string) => {
    setPin((current) => pinDigits(change(current)));
    setError('');
  };

  const submit = async (event: FormEvent<HTMLFormElement>) => {
    event.preventDefault();
    if (busy) return;
    if (!selected) return setError('Please select or type an employee to mark attendance.');
    if (!pin) return setError('Emergency Authorization PIN is required to submit attendance.');
    const verdict = verifyPunchPin(pin);
    if (!verdict.ok) return setError(verdict.message);
    setBusy(true);
    const outcome = await onPunch({ idOrCode: selected.id, action, customBreak: action === 'Clock Out' ? customBreak : undefined });
    setBusy(false);
    if (outcome.ok) {
      setSearch('');
      setPin('');
      onClose();
    } else {
      setError(outcome.message);
    }
  };

  return (
    <Modal title="Emergency Attendance Punch" description="Search or type employee code or name to register your shift punch." wide onClose={onClose}>
      <form className="emergency-form" onSubmit={(event) => void submit(event)} noValidate>
        <div className="emergency-columns">
          <div>
            <FormField label="Type Employee Code or Name">
              <input type="text" autoComplete="off" autoFocus value={search} onChange={(event) => type(() => event.target.value)} />
            </FormField>
            <div className="keypad" role="group" aria-label="Keypad">
              {['1', '2', '3', '4', '5', '6', '7', '8', '9', '0'].map((digit) => (
                <button key={digit} type="button" onClick={() => type((current) => current + digit)}>
                  {digit}
                </button>
              ))}
              <button type="button" onClick={() => type((current) => (current.toUpperCase().startsWith('EMP-') ? current : `EMP-${current}`))}>
                EMP-
              </button>
              <button type="button" aria-label="Backspace" onClick={() => type((current) => current.slice(0, -1))}>
                <Delete size={16} aria-hidden="true" />
              </button>
              <button type="button" className="wide-key" onClick={() => type(() => '')}>
                Clear Entry
              </button>
            </div>
            <h3 className="emergency-heading">{`Select Employee (${matches.length} found)`}</h3>
            {matches.length === 0 ? (
              <p className="muted">{`No employee matching "${search}". Try another name or code.`}</p>
            ) : (
              <ul className="emergency-list" role="listbox" aria-label="Employees">
                {matches.slice(0, shownCards).map((employee) => {
                  const archived = employee.status === 'Archived';
                  return (
                    <li key={employee.id} role="option" aria-selected={employee.id === selectedId}>
                      <button type="button" className="emergency-card" onClick={() => choose(employee)}>
                        <span className="unlock-initial" aria-hidden="true">
                          {(employee.firstName || employee.code).slice(0, 1).toUpperCase()}
                        </span>
                        <span>
                          <strong>
                            {`${employee.firstName} ${employee.lastName}`}
                            {archived && <span className="pill muted-pill">Archived</span>}
                          </strong>
                          <small>{[employee.code, employee.title, employee.department].filter(Boolean).join(' · ')}</small>
                          <small>{dayState(recordsOf(employee), now, zone)}</small>
                        </span>
                      </button>
                    </li>
                  );
                })}
              </ul>
            )}
          </div>
          <div>
            <h3 className="emergency-heading">Action to Register</h3>
            <div className="action-choices" role="radiogroup" aria-label="Action to Register">
              {(
                [
                  ['Clock In', '🟢 Clock In'],
                  ['Break', `☕ ${openDay?.isOnBreak ? 'Resume Work' : 'Take Break'}`],
                  ['Clock Out', '🔴 Clock Out'],
                ] as const
              ).map(([value, label]) => (
                <button key={value} type="button" role="radio" aria-checked={action === value} onClick={() => setAction(value)}>
                  {label}
                </button>
              ))}
            </div>
            {action === 'Clock Out' && (
              <>
                <h3 className="emergency-heading">{`Unpaid Break Duration${punched > 0 ? ` (Punched today: ${formatMinutes(punched)})` : ''}`}</h3>
                <div className="action-choices" role="radiogroup" aria-label="Unpaid Break Duration">
                  <button type="button" role="radio" aria-checked={customBreak === undefined} onClick={() => setCustomBreak(undefined)}>
                    {`Auto (${formatMinutes(autoBreak)})`}
                  </button>
                  {breakChoices.map(([minutes, label]) => (
                    <button key={minutes} type="button" role="radio" aria-checked={customBreak === minutes} onClick={() => setCustomBreak(minutes)}>
                      {label}
                    </button>
                  ))}
                </div>
              </>
            )}
            <FormField
              label={
                <>
                  Emergency Authorization PIN <span className="required">*Required</span>
                </>
              }
              htmlFor="emergency-pin"
            >
              <p className="muted small">Enter the 4–6 digit authorization PIN to confirm emergency manual attendance punch.</p>
              <PasswordInput
                id="emergency-pin"
                inputMode="numeric"
                autoComplete="off"
                placeholder="Enter 4–6 digit PIN"
                value={pin}
                onChange={(event) => pinKey(() => event.target.value)}
              />
            </FormField>
            <div className="keypad pin-keypad" role="group" aria-label="PIN keypad">
              {['1', '2', '3', '4', '5', '6', '7', '8', '9'].map((digit) => (
                <button key={digit} type="button" onClick={() => pinKey((current) => current + digit)}>
                  {digit}
                </button>
              ))}
              <button type="button" onClick={() => pinKey(() => '')}>
                Clear
              </button>
              <button type="button" onClick={() => pinKey((current) => current + '0')}>
                0
              </button>
              <button type="button" aria-label="Delete PIN digit" onClick={() => pinKey((current) => current.slice(0, -1))}>
                <Delete size={16} aria-hidden="true" />
              </button>
            </div>
            {error && (
              <p className="alert" role="alert">
                {error}
              </p>
            )}
            <footer className="form-footer">
              <SubmitButton busy={busy} disabled={!selected || !pin}>
                {busy ? 'Recording Attendance…' : `Authorize ${action} (${selected ? firstName(selected) : '—'})`}
              </SubmitButton>
            </footer>
          </div>
        </div>
      </form>
    </Modal>
  );
}
