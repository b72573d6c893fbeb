import { useMemo, useState } from 'react';
import { DataTable } from '../../../core/components/DataTable';
import { formatMinutes } from '../../../core/dates';
import { attendanceByDate, employeesById, indexOf } from '../../../core/indexes';
import type { AttendanceRecord, Employee, Snapshot } from '../../../core/snapshot';
import { shiftsById, useDeductionPolicy } from '../attendanceContext';
import { useBreakStore } from '../breaks/breakStore';
import { dayKey } from '../breaks/breakRules';
import { type AuditPhotoRecord, usePhotoStore } from '../photos/photoStore';
import { useNow } from '../useNow';
import { registerColumns } from './registerColumns';
import { matchesFilter, type RegisterFilter, registerRow, summarize } from './registerRows';

const liveRefreshMs = 5_000;
const noRecords: readonly AttendanceRecord[] = [];

export function departmentsOf(employees: readonly Employee[]): string[] {
  return indexOf(employees, 'departments', () =>
    [...new Set(employees.map((employee) => employee.department).filter((name) => name.length > 0))].sort((a, b) => a.localeCompare(b)),
  );
}

export interface RegisterViewProps {
  data: Snapshot;
  date: string;
  department: string;
  onDate(date: string): void;
  onDepartment(department: string): void;
  onPhoto(record: AttendanceRecord, photo: AuditPhotoRecord): void;
  onAdjust?: ((record: AttendanceRecord) => void) | undefined;
}

const breakChoices = [
  [30, '30 mins'],
  [60, '1 hr'],
  [90, '1 hr 30 mins'],
] as const;

export function RegisterView({ data, date, department, onDate, onDepartment, onPhoto, onAdjust }: RegisterViewProps) {
  const [filter, setFilter] = useState<RegisterFilter>('all');
  const sessions = useBreakStore((state) => state.sessions);
  const defaultBreak = useBreakStore((state) => state.defaultBreakMinutes);
  const autoApply = useBreakStore((state) => state.autoApplyDefault);
  const photos = usePhotoStore((state) => state.photos);
  const policy = useDeductionPolicy(data.settings.autoDeductBreakMinutes);

  const dayRecords = useMemo(() => {
    const records = attendanceByDate(data.attendance).get(date) ?? noRecords;
    return department ? records.filter((record) => record.department === department) : records;
  }, [data.attendance, date, department]);
  const live = dayRecords.some((record) => !record.clockOut);
  const now = useNow(live, liveRefreshMs);

  const rows = useMemo(() => {
    const context = {
      employees: employeesById(data.employees),
      shifts: shiftsById(data.shifts),
      breaks: sessions,
      policy,
      timeZone: data.settings.timezone,
      graceMinutes: data.settings.graceMinutes,
      now,
    };
    return dayRecords.map((record) => registerRow(record, context));
  }, [dayRecords, data.employees, data.shifts, data.settings, sessions, policy, now]);
  const summary = summarize(rows);
  const shown = useMemo(() => rows.filter((row) => matchesFilter(row, filter)), [rows, filter]);
  const columns = useMemo(
    () =>
      registerColumns({
        timeZone: data.settings.timezone,
        photoOf: (record) => photos[dayKey(record.workDate, record.employeeId)],
        onPhoto,
        onAdjust,
      }),
    [data.settings.timezone, photos, onPhoto, onAdjust],
  );

  const chips: [RegisterFilter, string][] = [
    ['all', `All records (${summary.records})`],
    ['late', `Late arrivals (${summary.late})`],
    ['overtime', `Overtime (${summary.overtime})`],
    ['active', `Active clocked-in (${summary.clockedIn})`],
  ];

  return (
    <section className="register" aria-label="Daily attendance register">
      <div className="register-summary">
        <span>{`${summary.records} attendance records`}</span>
        <span>
          {`${summary.clockedIn} clocked in`}
          {summary.onBreak > 0 && ` (${summary.onBreak} on break)`}
        </span>
        <span title={`${summary.onTimePercent}% arrived within scheduled shift`}>
          <span className={summary.onTimePercent >= 90 ? 'summary-dot good' : 'summary-dot warn'} aria-hidden="true" />
          {`${summary.onTimePercent}% on-time (${summary.late} late)`}
        </span>
        <span>{`+${formatMinutes(summary.overtimeMinutes)} overtime`}</span>
      </div>

      <div className="register-toolbar">
        <label className="inline-field">
          <span>Date</span>
          <input type="date" value={date} onChange={(event) => event.target.value && onDate(event.target.value)} />
        </label>
        <label className="inline-field">
          <span>Department</span>
          <select value={department} onChange={(event) => onDepartment(event.target.value)}>
            <option value="">All departments</option>
            {departmentsOf(data.employees).map((name) => (
              <option key={name} value={name}>
                {name}
              </option>
            ))}
          </select>
        </label>
        <div className="break-defaults" role="group" aria-label="Default break">
          <span>Default break:</span>
          {breakChoices.map(([minutes, label]) => (
            <button
              key={minutes}
              type="button"
              className="chip-button"
              aria-pressed={defaultBreak === minutes}
              onClick={() => useBreakStore.getState().setDefaultBreakMinutes(minutes)}
            >
              {label}
            </button>
          ))}
          <button
            type="button"
            className="chip-button"
            aria-pressed={autoApply}
            title="When ON, shifts >= 4h without punched breaks automatically deduct the default break on Clock Out"
            onClick={() => useBreakStore.getState().setAutoApplyDefault(!autoApply)}
          >
            {autoApply ? 'Auto: ON' : 'Auto: OFF'}
          </button>
        </div>
        <span className="register-caption">Daily register · one record per employee</span>
      </div>

      <div className="register-chips" role="group" aria-label="Filter records">
        {chips.map(([value, label]) => (
          <button key={value} type="button" className="chip-button" aria-pressed={filter === value} onClick={() => setFilter(value)}>
            {label}
          </button>
        ))}
      </div>

      <DataTable rows={shown} columns={columns} label="Daily attendance" getRowId={(row) => row.record.id} />
      <p className="register-footnote">
        Corrections replace the day’s entry and record the reason in the audit trail. Work Time is gross elapsed shift time;
        Actual Time deducts unpaid break.
      </p>
    </section>
  );
}
