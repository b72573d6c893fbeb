/*
 * The team calendar's month: which requests (approved or pending) cover each day. The requests
 * that touch a month are picked once per leave list and month; a day then only looks at those.
 */
import { addCalendarDays, calendarWeekday } from '../../core/dates';
import { indexOf } from '../../core/indexes';
import type { LeaveRequest } from '../../core/snapshot';

/** Approved and pending requests with at least one day from `first` to `last`, approved first. */
export function requestsBetween(leaves: readonly LeaveRequest[], first: string, last: string): readonly LeaveRequest[] {
  return indexOf(leaves, `between:${first}:${last}`, () => {
    const found = leaves.filter(
      (leave) => (leave.status === 'Approved' || leave.status === 'Pending') && leave.startDate <= last && leave.endDate >= first,
    );
    return [...found.filter((leave) => leave.status === 'Approved'), ...found.filter((leave) => leave.status === 'Pending')];
  });
}

export interface CalendarDay {
  date: string;
  /** False for the days of the neighbouring months that fill the first and last week. */
  inMonth: boolean;
}

/** First and last date of a month ("2026-03"). */
export function monthBounds(month: string): { first: string; last: string } {
  const first = `${month}-01`;
  const next = addCalendarDays(first, 32).slice(0, 7);
  return { first, last: addCalendarDays(`${next}-01`, -1) };
}

/** The month's days in whole weeks starting on Monday. */
export function monthGrid(month: string): CalendarDay[] {
  const { first, last } = monthBounds(month);
  const lead = (calendarWeekday(first) + 6) % 7;
  const trail = (7 - ((calendarWeekday(last) + 6) % 7) - 1) % 7;
  const days: CalendarDay[] = [];
  for (let date = addCalendarDays(first, -lead); date <= addCalendarDays(last, trail); date = addCalendarDays(date, 1)) {
    days.push({ date, inMonth: date.startsWith(month) });
  }
  return days;
}

/** The month `offset` months after `month`. */
export function shiftMonth(month: string, offset: number): string {
  const year = Number(month.slice(0, 4));
  const index = year * 12 + Number(month.slice(5, 7)) - 1 + offset;
  return `${Math.floor(index / 12)}-${String((index % 12) + 1).padStart(2, '0')}`;
}
