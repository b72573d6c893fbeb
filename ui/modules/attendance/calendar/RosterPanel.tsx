import { formatCalendarDate, isCalendarDate, timeInZone } from '../../../core/dates';
import { attendanceByDate, leavesByStatus } from '../../../core/indexes';
import type { Snapshot } from '../../../core/snapshot';
import type { CalendarDay } from './monthGrid';

export interface RosterPanelProps {
  data: Snapshot;
  date: string;
  /** The day when it is in the month shown; the panel reads the snapshot itself otherwise. */
  day: CalendarDay | undefined;
  onViewRegister(): void;
}

function clock(instant: string | null, timeZone: string | undefined): string {
  const time = instant ? Date.parse(instant) : Number.NaN;
  return Number.isFinite(time) ? timeInZone(time, timeZone) : '—';
}

export function RosterPanel({ data, date, day, onViewRegister }: RosterPanelProps) {
  const valid = isCalendarDate(date);
  const present = day?.present ?? (valid ? (attendanceByDate(data.attendance).get(date) ?? []) : []);
  const leaves =
    day?.leaves ?? (leavesByStatus(data.leaves).get('Approved') ?? []).filter((leave) => leave.startDate <= date && date <= leave.endDate);
  const zone = data.settings.timezone;
  return (
    <aside className="roster-panel" aria-label="Roster breakdown">
      <p className="eyebrow">ROSTER BREAKDOWN</p>
      <h3>{valid ? formatCalendarDate(date, { weekday: 'long', month: 'long', day: 'numeric', year: 'numeric' }) : 'Select a Date'}</h3>
      <button type="button" className="button small primary" disabled={!valid} onClick={onViewRegister}>
        View Register
      </button>
      <h4>{`Approved Leaves (${leaves.length})`}</h4>
      <ul className="roster-list">
        {leaves.map((leave) => (
          <li key={leave.id}>
            <strong>{leave.employeeName}</strong>
            <small>{`${leave.department} · ${leave.type} Leave (${leave.days}d)`}</small>
          </li>
        ))}
      </ul>
      <h4>{`Present Team (${present.length})`}</h4>
      {present.length === 0 ? (
        <p className="muted">No punches recorded for this date.</p>
      ) : (
        <ul className="roster-list">
          {present.map((record) => (
            <li key={record.id}>
              <strong>{record.employeeName}</strong>
              <small>{`${record.status || 'Active'} · ${record.department}`}</small>
              <small>
                {`In: ${clock(record.clockIn, zone)} · Out: `}
                {record.clockOut ? clock(record.clockOut, zone) : ' (Active)'}
                {record.overtime > 0 && ` · +${record.overtime}m OT`}
              </small>
            </li>
          ))}
        </ul>
      )}
    </aside>
  );
}
