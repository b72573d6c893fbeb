import { describe, expect, it } from 'vitest';
import { shiftFigures, zonedInputInstant, zonedInputValue } from './recordTimes';

describe('record dialog times in the organization zone', () => {
  it('shows and reads wall-clock times of the organization, not of the device', () => {
    expect(zonedInputValue('2026-03-02T03:30:00Z', 'Asia/Colombo')).toBe('2026-03-02T09:00');
    expect(new Date(zonedInputInstant('2026-03-02T09:00', 'Asia/Colombo')).toISOString()).toBe('2026-03-02T03:30:00.000Z');
    expect(new Date(zonedInputInstant('2026-03-02T00:15', 'Asia/Colombo')).toISOString()).toBe('2026-03-01T18:45:00.000Z');
    expect(zonedInputInstant('', 'Asia/Colombo')).toBeNaN();
    expect(zonedInputValue('not a time', 'UTC')).toBe('');
  });

  const nine = Date.parse('2026-03-02T09:00:00Z');
  it.each([
    ['a normal day', nine + 9 * 3_600_000, 60, { gross: 540, breakMinutes: 60, net: 480 }],
    ['a break longer than the shift', nine + 60 * 60_000, 90, { gross: 60, breakMinutes: 59, net: 1 }],
    ['no clock-out', null, 60, { gross: 0, breakMinutes: 0, net: 0 }],
    ['a clock-out before the clock-in', nine - 60_000, 30, { gross: 0, breakMinutes: 30, net: 0 }],
    ['a negative break', nine + 3_600_000, -5, { gross: 60, breakMinutes: 0, net: 60 }],
  ])('%s', (_name, clockOut, entered, expected) => {
    expect(shiftFigures(nine, clockOut, entered)).toEqual(expected);
  });
});
