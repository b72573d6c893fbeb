/*
 * Today's workforce figures and the attendance trend, computed in one pass per snapshot.
 *
 * Attendance arrives newest working day first, so the pass stops at the first row older than
 * the trend's window: at a large workspace it reads a fortnight of rows, not the whole history.
 * "Today" is always the snapshot's date of the organization, never the device's.
 */
import { addCalendarDays, formatCalendarDate } from '../../core/dates';
import type { AttendanceRecord, Employee, LeaveRequest } from '../../core/snapshot';

export type TrendPeriod = 7 | 14;
export const longestTrend = 14;

export interface TrendPoint {
  /** The calendar date (the chart's key; the tooltip shows it). */
  date: string;
  /** Short English weekday, for example "Mon". */
  label: string;
  /** Attendance rows of the day, archived employees included. */
  present: number;
  late: number;
}

export interface WorkforceFigures {
  /** Employees that are not archived, in snapshot order. */
  staff: readonly Employee[];
  onDuty: number;
  onLeave: number;
  notYetIn: number;
  /** Pending leave requests of staff members, in snapshot order. */
  pending: readonly LeaveRequest[];
  /** Percent of the staff on duty, rounded; 0 without staff. */
  rate: number;
  /** The fortnight ending today, oldest day first. */
  fortnight: readonly TrendPoint[];
}

export function workforceFigures(
  employees: readonly Employee[],
  attendance: readonly AttendanceRecord[],
  leaves: readonly LeaveRequest[],
  today: string,
): WorkforceFigures {
  const staff = employees.filter((employee) => employee.status !== 'Archived');
  const staffIds = new Set(staff.map((employee) => employee.id));

  const fortnight: TrendPoint[] = [];
  const dayIndex = new Map<string, number>();
  for (let offset = longestTrend - 1; offset >= 0; offset -= 1) {
    const date = addCalendarDays(today, -offset);
    dayIndex.set(date, fortnight.length);
    fortnight.push({ date, label: formatCalendarDate(date, { weekday: 'short' }, 'en'), present: 0, late: 0 });
  }
  const firstDay = fortnight[0]?.date ?? today;

  const inToday = new Set<string>();
  for (const row of attendance) {
    if (row.workDate < firstDay) break;
    const index = dayIndex.get(row.workDate);
    const point = index === undefined ? undefined : fortnight[index];
    if (!point) continue;
    point.present += 1;
    if (row.status === 'Late') point.late += 1;
    if (row.workDate === today && staffIds.has(row.employeeId)) inToday.add(row.employeeId);
  }

  const away = new Set<string>();
  const pending: LeaveRequest[] = [];
  for (const leave of leaves) {
    if (!staffIds.has(leave.employeeId)) continue;
    if (leave.status === 'Pending') pending.push(leave);
    else if (
      leave.status === 'Approved' &&
      leave.startDate <= today &&
      today <= leave.endDate &&
      !inToday.has(leave.employeeId)
    ) {
      away.add(leave.employeeId);
    }
  }

  const onDuty = inToday.size;
  const onLeave = away.size;
  return {
    staff,
    onDuty,
    onLeave,
    notYetIn: Math.max(0, staff.length - onDuty - onLeave),
    pending,
    rate: staff.length > 0 ? Math.round((onDuty / staff.length) * 100) : 0,
    fortnight,
  };
}

/** The last `period` days of the fortnight, oldest first. */
export function trendWindow(fortnight: readonly TrendPoint[], period: TrendPeriod): readonly TrendPoint[] {
  return fortnight.slice(Math.max(0, fortnight.length - period));
}

/** "1 team member" / "3 team members". */
export function plural(count: number, word: string): string {
  return `${count} ${word}${count === 1 ? '' : 's'}`;
}
