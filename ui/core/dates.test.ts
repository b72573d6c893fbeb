import { describe, expect, it } from 'vitest';
import { countWorkingDays, formatDate } from './dates';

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
