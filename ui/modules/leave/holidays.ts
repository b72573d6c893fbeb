/*
 * Holidays of the organization's calendar. They do not change how many working days a leave
 * request counts (the service counts every working weekday); a request names the holidays it
 * includes so that nobody is surprised by the count.
 */
import { calendarWeekday, isCalendarDate } from '../../core/dates';
import { isRecord } from '../../core/storage';
import type { Settings } from '../../core/snapshot';

export type HolidayType = 'Public' | 'Mercantile' | 'Bank' | 'Company';

export interface Holiday {
  id: string;
  name: string;
  date: string;
  type: HolidayType;
}

export const holidayTypes: readonly { value: HolidayType; label: string }[] = [
  { value: 'Public', label: 'Public Holiday' },
  { value: 'Mercantile', label: 'Mercantile Holiday' },
  { value: 'Bank', label: 'Bank Holiday' },
  { value: 'Company', label: 'Company Special Day' },
];

/** The calendar the holidays tab starts from while the settings hold none. */
export const builtInHolidays: readonly Holiday[] = [
  { id: 'h-1', name: 'National Independence Day', date: '2026-02-04', type: 'Public' },
  { id: 'h-2', name: 'Sinhala & Tamil New Year Eve', date: '2026-04-13', type: 'Public' },
  { id: 'h-3', name: 'Sinhala & Tamil New Year Day', date: '2026-04-14', type: 'Public' },
  { id: 'h-4', name: 'International Workers Day (May Day)', date: '2026-05-01', type: 'Public' },
  { id: 'h-5', name: 'Vesak Full Moon Poya Day', date: '2026-05-31', type: 'Public' },
  { id: 'h-6', name: 'Day following Vesak Poya', date: '2026-06-01', type: 'Public' },
  { id: 'h-7', name: 'Poson Full Moon Poya Day', date: '2026-06-29', type: 'Public' },
  { id: 'h-8', name: 'Christmas Day', date: '2026-12-25', type: 'Public' },
];

function readHoliday(value: unknown): Holiday | null {
  if (!isRecord(value) || typeof value.name !== 'string' || !isCalendarDate(value.date)) return null;
  const type = holidayTypes.find((item) => item.value === value.type)?.value ?? 'Public';
  return { id: typeof value.id === 'string' ? value.id : value.date, name: value.name, date: value.date, type };
}

/** The holidays stored in the settings (readable elements only). */
export function storedHolidays(settings: Settings): Holiday[] {
  const list = Array.isArray(settings.holidays) ? (settings.holidays as unknown[]) : [];
  return list.map(readHoliday).filter((holiday): holiday is Holiday => holiday !== null);
}

/** Stored holidays on working weekdays from `start` to `end`, in date order. */
export function holidaysInRange(
  holidays: readonly Holiday[],
  start: string,
  end: string,
  workdays: readonly number[],
): Holiday[] {
  if (!isCalendarDate(start) || !isCalendarDate(end)) return [];
  return holidays
    .filter((holiday) => holiday.date >= start && holiday.date <= end && workdays.includes(calendarWeekday(holiday.date)))
    .sort((a, b) => (a.date < b.date ? -1 : a.date > b.date ? 1 : 0));
}

/** "hol-" and the time in milliseconds, moved on until no holiday of `list` has it. */
export function newHolidayId(list: readonly { id: string }[], now: number): string {
  const taken = new Set(list.map((holiday) => holiday.id));
  let stamp = now;
  while (taken.has(`hol-${stamp}`)) stamp += 1;
  return `hol-${stamp}`;
}

/** Sorted by date text; holidays of one date keep their order. */
export function sortHolidays<T extends { date: string }>(list: readonly T[]): T[] {
  return [...list].sort((a, b) => (a.date < b.date ? -1 : a.date > b.date ? 1 : 0));
}
