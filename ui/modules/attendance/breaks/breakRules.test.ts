import { describe, expect, it } from 'vitest';
import { type BreakDay, breakForClockOut, deductionPolicy, effectiveDefaultBreak, emptyBreakDay, recordedBreakMinutes } from './breakRules';

const at = Date.parse('2026-03-02T17:00:00Z');
const hours = (h: number) => h * 3600;
const on = { defaultBreak: 60, autoApply: true };
const completed = (minutes: number) => ({ id: 'b', type: 'Break', start: '', end: '', minutes });
const day = (change: Partial<BreakDay>): BreakDay => ({ ...emptyBreakDay, completedBreaks: [], ...change });

describe('the break a clock-out deducts', () => {
  it.each([
    ['5 h with auto-apply deducts the default', { shiftSeconds: hours(5) }, 60],
    ['exactly 4 h deducts the default', { shiftSeconds: hours(4) }, 60],
    ['3 h deducts 30', { shiftSeconds: hours(3) }, 30],
    ['3 h with a 20-minute default deducts 20', { shiftSeconds: hours(3), policy: { defaultBreak: 20, autoApply: true } }, 20],
    ['1 h 30 deducts nothing', { shiftSeconds: 5400 }, 0],
    ['auto-apply off deducts nothing', { shiftSeconds: hours(9), policy: { defaultBreak: 60, autoApply: false } }, 0],
    ['a custom 90 on a 60-minute shift deducts 59', { shiftSeconds: 3600, customBreak: 90 }, 59],
    ['a custom 0 wins over the default', { shiftSeconds: hours(9), customBreak: 0 }, 0],
    ['punched breaks win over the default', { shiftSeconds: hours(9), day: day({ completedBreaks: [completed(20), completed(15)] }) }, 35],
    ['a manual total replaces the punched breaks', { shiftSeconds: hours(9), day: day({ completedBreaks: [completed(20)], manualOverrideMinutes: 45 }) }, 45],
    ['the record\u2019s own break comes before the default', { shiftSeconds: hours(9), existingBreak: 40 }, 40],
    [
      'a running break counts up to the clock-out',
      { shiftSeconds: hours(9), day: day({ isOnBreak: true, activeBreakStart: new Date(at - 25 * 60_000).toISOString() }) },
      25,
    ],
    [
      'a running break of seconds counts as a minute',
      { shiftSeconds: hours(9), day: day({ isOnBreak: true, activeBreakStart: new Date(at - 20_000).toISOString() }) },
      1,
    ],
    ['a shift under 2 minutes deducts nothing', { shiftSeconds: 110, customBreak: 30 }, 0],
    ['a 2-minute shift deducts at most 1', { shiftSeconds: 120, customBreak: 30 }, 1],
  ])('%s', (_name, change, expected) => {
    expect(breakForClockOut({ day: undefined, policy: on, at, ...change })).toBe(expected);
  });

  it('turns the automatic deduction off when the organization deducts no break', () => {
    expect(deductionPolicy({ defaultBreakMinutes: 60, autoApplyDefault: true }, 0)).toEqual({ defaultBreak: 60, autoApply: false });
    expect(deductionPolicy({ defaultBreakMinutes: 45, autoApplyDefault: true }, 30)).toEqual({ defaultBreak: 45, autoApply: true });
    expect(deductionPolicy({ defaultBreakMinutes: 45, autoApplyDefault: false }, 30).autoApply).toBe(false);
  });
});

describe('break figures of a day', () => {
  it.each([
    [30, 60, 30],
    [0, 60, 60],
    [0, 0, 0],
    [0, undefined, 90],
    [0, -1, 90],
  ] as const)('default %s with the organization at %s gives %s', (own, organization, expected) => {
    expect(effectiveDefaultBreak(own, organization)).toBe(expected);
  });

  it('sums completed breaks unless a manual total is set', () => {
    expect(recordedBreakMinutes(undefined)).toBe(0);
    expect(recordedBreakMinutes(day({ completedBreaks: [completed(10), completed(5)] }))).toBe(15);
    expect(recordedBreakMinutes(day({ completedBreaks: [completed(10)], manualOverrideMinutes: 0 }))).toBe(0);
  });
});
