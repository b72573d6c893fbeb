import { describe, expect, it } from 'vitest';
import {
  addCalendarDays,
  calendarDaysBetween,
  countWorkingDays,
  dateInZone,
  formatCalendarDate,
  formatDate,
  formatMinutes,
  isCalendarDate,
  organizationToday,
  timeInZone,
  zonedFormatter,
  zonedInstant,
} from './dates';

const weekdays = [1, 2, 3, 4, 5];

describe('countWorkingDays', () => {
  it.each([
    ['2026-03-02', '2026-03-08', weekdays, 5],
    ['2026-03-08', '2026-03-02', weekdays, 0],
    ['2026-03-07', '2026-03-08', weekdays, 0],
    ['2026-03-02', '2026-03-02', weekdays, 1],
    ['2026-03-01', '2026-03-31', weekdays, 22],
    ['2026-03-01', '2026-03-31', [0, 6], 9],
    ['2026-01-01', '2026-12-31', [0, 1, 2, 3, 4, 5, 6], 365],
    ['2028-02-27', '2028-03-01', [2], 1],
    ['2026-03-02', '2026-03-08', [], 0],
  ])('from %s to %s on %j gives %i', (start, end, days, expected) => {
    expect(countWorkingDays(start, end, days)).toBe(expected);
  });

  it('counts a day whatever the local time zone (dates are taken at noon UTC)', () => {
    // 2026-03-29 is a Sunday; at midnight UTC it is still Saturday west of Greenwich.
    expect(countWorkingDays('2026-03-29', '2026-03-29', [0])).toBe(1);
  });
});

describe('formatDate', () => {
  it.each([
    ['2026-03-05', 'Mar 5, 2026'],
    ['2026-01-01', 'Jan 1, 2026'],
    ['2026-12-31T23:30:00Z', new Intl.DateTimeFormat('en', { month: 'short', day: 'numeric', year: 'numeric' }).format(new Date('2026-12-31T23:30:00Z'))],
    ['not a date', 'not a date'],
  ])('formats %s as %s', (text, expected) => {
    expect(formatDate(text)).toBe(expected);
  });
});

describe('organization-zone dates', () => {
  const instant = Date.UTC(2026, 2, 1, 20, 15); // 2026-03-01 20:15 UTC

  it.each([
    ['Asia/Colombo', '2026-03-02', '01:45'],
    ['America/Los_Angeles', '2026-03-01', '12:15'],
    ['Pacific/Kiritimati', '2026-03-02', '10:15'],
    ['Not/AZone', '2026-03-01', '20:15'],
  ])('in %s the instant is %s %s (an unknown zone falls back to UTC)', (zone, date, time) => {
    expect(dateInZone(instant, zone)).toBe(date);
    expect(timeInZone(instant, zone)).toBe(time);
  });

  it('formats in the zone, or in UTC with " UTC" appended when the engine does not know it', () => {
    const options = { hour: '2-digit', minute: '2-digit', hourCycle: 'h23' } as const;
    expect(zonedFormatter('Asia/Colombo', options).format(instant)).toBe('01:45');
    const unknown = zonedFormatter('America/Nowhere_Town', options);
    expect(unknown.zoneKnown).toBe(false);
    expect(unknown.format(instant)).toBe('20:15 UTC');
    const hour = (parts: Intl.DateTimeFormatPart[]) => parts.find((part) => part.type === 'hour')?.value;
    expect(hour(zonedFormatter('Asia/Colombo', options).formatToParts(instant))).toBe('01');
    expect(hour(unknown.formatToParts(instant))).toBe('20');
  });

  it.each([
    ['2026-03-02', '09:00', 'Asia/Colombo', '2026-03-02T03:30:00.000Z'],
    ['2026-03-08', '02:30', 'America/New_York', '2026-03-08T07:30:00.000Z'],
    ['2026-11-01', '01:30', 'America/New_York', '2026-11-01T05:30:00.000Z'],
    ['2026-03-02', '09:00', 'Not/AZone', '2026-03-02T09:00:00.000Z'],
  ])('%s %s in %s is %s', (date, time, zone, iso) => {
    expect(new Date(zonedInstant(date, time, zone)).toISOString()).toBe(iso);
  });
});

describe('calendar dates', () => {
  it('never moves a day with the device zone and counts whole days', () => {
    expect(formatCalendarDate('2026-03-05', { month: 'long', day: 'numeric', year: 'numeric' })).toBe('March 5, 2026');
    expect(calendarDaysBetween('2026-03-07', '2026-03-10')).toBe(3);
    expect(calendarDaysBetween('2026-03-28', '2026-03-30')).toBe(2);
    expect(addCalendarDays('2028-02-28', 1)).toBe('2028-02-29');
    expect(addCalendarDays('2026-01-01', -1)).toBe('2025-12-31');
    expect(isCalendarDate('2026-02-30')).toBe(false);
    expect(isCalendarDate('2028-02-29')).toBe(true);
  });

  it("takes the organization's today from the snapshot", () => {
    expect(organizationToday({ today: '2026-03-02' })).toBe('2026-03-02');
    expect(organizationToday({ today: 'garbage' })).toBe(new Date().toISOString().slice(0, 10));
  });
});

describe('formatMinutes', () => {
  it.each([
    [0, '0m'],
    [-5, '0m'],
    [45, '45m'],
    [120, '2h'],
    [90, '1h 30m'],
    [59.9, '59m'],
  ])('%d minutes read %s', (minutes, text) => {
    expect(formatMinutes(minutes)).toBe(text);
  });
});
