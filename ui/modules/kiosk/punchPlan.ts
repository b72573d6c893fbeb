// What a kiosk punch does, decided before anything is sent or stored: the action Auto chooses,
// the record a clock-out or break belongs to, the refusals, and the request to send.
import { dateInZone, formatMinutes, timeInZone } from '../../core/dates';
import type { RequestInput } from '../../core/request/schemas';
import type { AttendanceRecord, Employee } from '../../core/snapshot';
import { type BreakDay, breakForClockOut, type DeductionPolicy } from '../attendance/breaks/breakRules';

export type PunchAction = 'Clock In' | 'Clock Out' | 'Break';
export type PunchMode = 'Auto' | PunchAction;

const dayMs = 86_400_000;
/** A clock-in must lie at least this far before the clock-out. */
const shortestShiftMs = 60_000;
/** How far before the punch a too-early clock-in is moved. */
const shortShiftBackdateMs = 70_000;
/** Auto scans of someone punched at this station this recently are taken as the same badge held on. */
export const repeatScanMs = 60_000;

export const shiftLengthRefusal = 'A shift must be between 1 minute and 24 hours';
export const archivedRefusal = 'Active employee not found';

function isOpen(record: AttendanceRecord): boolean {
  return record.clockOut === null || record.clockOut === '';
}

/**
 * The employee's shift still running: the most recent open record whose clock-in lies within the
 * last 24 hours. A night shift keeps its own (earlier) work date.
 */
export function openRecordOf(records: readonly AttendanceRecord[], now: number): AttendanceRecord | undefined {
  let found: AttendanceRecord | undefined;
  let foundAt = Number.NEGATIVE_INFINITY;
  for (const record of records) {
    if (!isOpen(record)) continue;
    const clockIn = Date.parse(record.clockIn);
    if (!Number.isFinite(clockIn) || now - clockIn > dayMs || clockIn <= foundAt) continue;
    found = record;
    foundAt = clockIn;
  }
  return found;
}

/** Auto: back from a break, out of an open shift, or in. */
export function autoAction(open: AttendanceRecord | undefined, day: Readonly<BreakDay> | undefined): PunchAction {
  if (!open) return 'Clock In';
  return day?.isOnBreak ? 'Break' : 'Clock Out';
}

/** A successful clock-in or clock-out made at this station, kept for the repeat-scan guard. */
export interface StationPunch {
  action: 'Clock In' | 'Clock Out';
  at: number;
  clockIn: string;
}

export interface PunchContext {
  employee: Employee;
  action: PunchAction;
  /** The employee's records (any order). */
  records: readonly AttendanceRecord[];
  /** Break day of the open shift, when there is one. */
  breakDayOf(record: AttendanceRecord): Readonly<BreakDay> | undefined;
  /** The punch instant. */
  at: number;
  timeZone: string | undefined;
  policy: DeductionPolicy;
  customBreak?: number | undefined;
}

export type PunchPlan =
  | { kind: 'refuse'; message: string }
  | { kind: 'break'; workDate: string }
  | {
      kind: 'send';
      action: 'Clock In' | 'Clock Out';
      payload: RequestInput<'attendance'>;
      /** Minutes deducted (Clock Out). */
      deducted: number;
      shiftSeconds: number;
      existingBreak: number;
    };

export function firstName(employee: Employee): string {
  return employee.firstName || employee.code;
}

export function clockedInMessage(employee: Employee, clockIn: string, timeZone: string | undefined): string {
  const time = Number.isFinite(Date.parse(clockIn)) ? timeInZone(Date.parse(clockIn), timeZone) : clockIn;
  return `${firstName(employee)} is already clocked in today (since ${time}).`;
}

export function clockedOutMessage(employee: Employee): string {
  return `${firstName(employee)} already clocked out today.`;
}

/** The refusal of an Auto scan that repeats a punch this station made less than a minute ago. */
export function repeatScanRefusal(
  last: StationPunch | undefined,
  employee: Employee,
  at: number,
  timeZone: string | undefined,
): string | null {
  if (!last || at - last.at >= repeatScanMs || at < last.at) return null;
  return last.action === 'Clock In' ? clockedInMessage(employee, last.clockIn, timeZone) : clockedOutMessage(employee);
}

function iso(time: number): string {
  return new Date(time).toISOString();
}

export function planPunch(context: PunchContext): PunchPlan {
  const { employee, action, records, at, timeZone } = context;
  if (employee.status === 'Archived') return { kind: 'refuse', message: archivedRefusal };
  const name = firstName(employee);
  const today = dateInZone(at, timeZone);
  const open = openRecordOf(records, at);
  const closedToday = records.some((record) => record.workDate === today && !isOpen(record));

  if (action === 'Clock In') {
    if (open) return { kind: 'refuse', message: clockedInMessage(employee, open.clockIn, timeZone) };
    if (closedToday) return { kind: 'refuse', message: clockedOutMessage(employee) };
    return {
      kind: 'send',
      action,
      payload: {
        employeeId: employee.id,
        workDate: today,
        clockIn: iso(at),
        clockOut: null,
        breakMinutes: 0,
        reason: `Kiosk Clock In for ${employee.code}`,
      },
      deducted: 0,
      shiftSeconds: 0,
      existingBreak: 0,
    };
  }

  if (!open) {
    if (action === 'Break') {
      return {
        kind: 'refuse',
        message: closedToday
          ? `${name} already clocked out today. Clock In first to start a new break.`
          : `${name} has not clocked in yet today. Clock In first before taking a break.`,
      };
    }
    return {
      kind: 'refuse',
      message: closedToday
        ? clockedOutMessage(employee)
        : `Cannot Clock Out: ${name} (${employee.code}) has not clocked in yet today. Please choose Clock In.`,
    };
  }
  if (action === 'Break') return { kind: 'break', workDate: open.workDate };

  let clockIn = Date.parse(open.clockIn);
  if (at - clockIn < shortestShiftMs) {
    // Too short for the service: the clock-in moves back, but never onto another work date.
    clockIn = at - shortShiftBackdateMs;
    if (dateInZone(clockIn, timeZone) !== open.workDate) return { kind: 'refuse', message: shiftLengthRefusal };
  }
  const shiftSeconds = (at - clockIn) / 1000;
  const existingBreak = open.breakMinutes;
  const deducted = breakForClockOut({
    day: context.breakDayOf(open),
    shiftSeconds,
    customBreak: context.customBreak,
    existingBreak,
    policy: context.policy,
    at,
  });
  const reason = `Kiosk Clock Out for ${employee.code}${deducted > 0 ? ` · ${formatMinutes(deducted)} break` : ''}`;
  return {
    kind: 'send',
    action: 'Clock Out',
    payload: {
      employeeId: employee.id,
      workDate: open.workDate,
      clockIn: iso(clockIn),
      clockOut: iso(at),
      breakMinutes: deducted,
      reason,
    },
    deducted,
    shiftSeconds,
    existingBreak,
  };
}
