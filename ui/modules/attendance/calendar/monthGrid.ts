// The team calendar's month: per day the records of that date (from the per-date index, so the
// month costs one look-up per day and one pass over its own records) and the approved leave that
// covers it (each approved request walks only its days inside the month).
import { addCalendarDays, calendarDaysBetween, calendarWeekday } from '../../../core/dates';
import type { AttendanceRecord, LeaveRequest } from '../../../core/snapshot';

export interface CalendarDay {
  date: string;
  day: number;
  offDay: boolean;
  present: readonly AttendanceRecord[];
  leaves: readonly LeaveRequest[];
  late: number;
  overtime: number;
}

export interface CalendarMonth {
  /** Empty cells before the 1st (its weekday, Sunday first). */
  leadingBlanks: number;
  days: CalendarDay[];
}

/** "YYYY-MM" of a calendar date. */
export function monthOf(date: string): string {
  return date.slice(0, 7);
}

/** The month `offset` months after `month` ("YYYY-MM"). */
export function shiftMonth(month: string, offset: number): string {
  const [year, number] = month.split('-').map(Number) as [number, number];
  const index = year * 12 + (number - 1) + offset;
  return `${String(Math.floor(index / 12)).padStart(4, '0')}-${String((index % 12) + 1).padStart(2, '0')}`;
}

export function daysInMonth(month: string): number {
  return calendarDaysBetween(`${month}-01`, `${shiftMonth(month, 1)}-01`);
}

export function buildMonth(
  month: string,
  byDate: ReadonlyMap<string, readonly AttendanceRecord[]>,
  approvedLeaves: readonly LeaveRequest[],
  isLate: (record: AttendanceRecord) => boolean,
  workdays: readonly number[],
): CalendarMonth {
  const first = `${month}-01`;
  const count = daysInMonth(month);
  const last = addCalendarDays(first, count - 1);
  const leaves: LeaveRequest[][] = Array.from({ length: count }, () => []);
  for (const leave of approvedLeaves) {
    if (leave.endDate < first || leave.startDate > last) continue;
    const from = Math.max(0, calendarDaysBetween(first, leave.startDate));
    const to = Math.min(count - 1, calendarDaysBetween(first, leave.endDate));
    for (let index = from; index <= to; index += 1) leaves[index]?.push(leave);
  }
  const workdaySet = new Set(workdays);
  const days: CalendarDay[] = [];
  for (let index = 0; index < count; index += 1) {
    const date = addCalendarDays(first, index);
    const present = byDate.get(date) ?? [];
    let late = 0;
    let overtime = 0;
    for (const record of present) {
      if (isLate(record)) late += 1;
      if (record.overtime > 0) overtime += 1;
    }
    days.push({
      date,
      day: index + 1,
      offDay: !workdaySet.has(calendarWeekday(date)),
      present,
      leaves: leaves[index] ?? [],
      late,
      overtime,
    });
  }
  return { leadingBlanks: calendarWeekday(first), days };
}
