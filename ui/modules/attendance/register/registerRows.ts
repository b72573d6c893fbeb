// The daily register's figures: one pass over the day's records (the per-date index hands them
// over without touching the rest of the attendance).
import type { AttendanceRecord, Employee, Shift } from '../../../core/snapshot';
import { type BreakDay, breakForClockOut, dayKey, type DeductionPolicy, ongoingBreakSeconds } from '../breaks/breakRules';
import { arrivalLateness, type Lateness } from '../lateness';

export type RegisterFilter = 'all' | 'late' | 'overtime' | 'active';

export interface RegisterRow {
  record: AttendanceRecord;
  lateness: Lateness;
  open: boolean;
  onBreak: boolean;
  /** Gross minutes from clock-in to clock-out (closed) or to now (open). */
  grossMinutes: number;
  /** What the Break column shows, in minutes (the running break for a row on break). */
  breakMinutes: number;
  /** Seconds of the running break (rows on break only). */
  breakSeconds: number;
  /** Net minutes: the record's for a closed row, gross less the break a clock-out now deducts for an open one. */
  actualMinutes: number;
}

export interface RegisterSummary {
  records: number;
  clockedIn: number;
  onBreak: number;
  late: number;
  overtime: number;
  onTimePercent: number;
  overtimeMinutes: number;
}

export interface RegisterContext {
  employees: ReadonlyMap<string, Employee>;
  shifts: ReadonlyMap<string, Shift>;
  breaks: Readonly<Record<string, BreakDay>>;
  policy: DeductionPolicy;
  timeZone: string | undefined;
  graceMinutes: unknown;
  now: number;
}

function minutesBetween(from: number, to: number): number {
  return Number.isFinite(from) && Number.isFinite(to) && to > from ? Math.round((to - from) / 60_000) : 0;
}

export function registerRow(record: AttendanceRecord, context: RegisterContext): RegisterRow {
  const clockIn = Date.parse(record.clockIn);
  const open = record.clockOut === null || record.clockOut === '';
  const lateness = arrivalLateness(
    record.clockIn,
    context.employees.get(record.employeeId),
    context.shifts,
    record.timezone || context.timeZone,
    context.graceMinutes,
  );
  // The service's status and the shift rule agree unless the shift or grace changed since.
  const late = record.status === 'Late' ? { late: true, minutes: lateness.minutes } : lateness;
  if (!open) {
    return {
      record,
      lateness: late,
      open,
      onBreak: false,
      grossMinutes: minutesBetween(clockIn, Date.parse(record.clockOut ?? '')),
      breakMinutes: record.breakMinutes,
      breakSeconds: 0,
      actualMinutes: record.minutes,
    };
  }
  const day = context.breaks[dayKey(record.workDate, record.employeeId)];
  const onBreak = day?.isOnBreak === true;
  const gross = minutesBetween(clockIn, context.now);
  const shiftSeconds = Number.isFinite(clockIn) ? Math.max(0, (context.now - clockIn) / 1000) : 0;
  const deduction = breakForClockOut({
    day,
    shiftSeconds,
    existingBreak: record.breakMinutes,
    policy: context.policy,
    at: context.now,
  });
  return {
    record,
    lateness: late,
    open,
    onBreak,
    grossMinutes: gross,
    breakMinutes: deduction,
    breakSeconds: onBreak ? ongoingBreakSeconds(day, context.now) : 0,
    actualMinutes: Math.max(0, gross - deduction),
  };
}

export function matchesFilter(row: RegisterRow, filter: RegisterFilter): boolean {
  if (filter === 'late') return row.lateness.late;
  if (filter === 'overtime') return row.record.overtime > 0;
  if (filter === 'active') return row.open;
  return true;
}

export function summarize(rows: readonly RegisterRow[]): RegisterSummary {
  let clockedIn = 0;
  let onBreak = 0;
  let late = 0;
  let overtime = 0;
  let overtimeMinutes = 0;
  for (const row of rows) {
    if (row.open) clockedIn += 1;
    if (row.onBreak) onBreak += 1;
    if (row.lateness.late) late += 1;
    if (row.record.overtime > 0) {
      overtime += 1;
      overtimeMinutes += row.record.overtime;
    }
  }
  const records = rows.length;
  const onTimePercent = records === 0 ? 100 : Math.round(((records - late) / records) * 100);
  return { records, clockedIn, onBreak, late, overtime, onTimePercent, overtimeMinutes };
}

/** "mm:ss" of a running break. */
export function breakClock(seconds: number): string {
  const whole = Math.max(0, Math.floor(seconds));
  return `${String(Math.floor(whole / 60)).padStart(2, '0')}:${String(whole % 60).padStart(2, '0')}`;
}
