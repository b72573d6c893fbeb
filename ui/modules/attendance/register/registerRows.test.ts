import { describe, expect, it } from 'vitest';
import type { Shift } from '../../../core/snapshot';
import { employee, record } from '../../kiosk/testing/records';
import { emptyBreakDay } from '../breaks/breakRules';
import { breakClock, matchesFilter, type RegisterContext, registerRow, summarize } from './registerRows';

const standard: Shift = { id: 'shift-standard', name: 'Standard', start: '09:00', end: '18:00', breakMinutes: 60, color: 'violet' };
const now = Date.parse('2026-03-02T14:00:00Z');
const context: RegisterContext = {
  employees: new Map([['e1', employee('EMP-1', { id: 'e1' })]]),
  shifts: new Map([[standard.id, standard]]),
  breaks: {},
  policy: { defaultBreak: 60, autoApply: true },
  timeZone: 'UTC',
  graceMinutes: 10,
  now,
};

describe('a register row', () => {
  it('shows a closed record\u2019s own break, even none', () => {
    const row = registerRow(record('e1', '2026-03-02', '2026-03-02T09:00:00Z', '2026-03-02T10:30:00Z', { breakMinutes: 0, minutes: 90 }), context);
    expect(row).toMatchObject({ open: false, grossMinutes: 90, breakMinutes: 0, actualMinutes: 90 });
  });

  it('shows an open record the break a clock-out now would deduct', () => {
    const row = registerRow(record('e1', '2026-03-02', '2026-03-02T09:00:00Z', null), context);
    expect(row).toMatchObject({ open: true, grossMinutes: 300, breakMinutes: 60, actualMinutes: 240 });
    const short = registerRow(record('e1', '2026-03-02', '2026-03-02T12:30:00Z', null), context);
    expect(short).toMatchObject({ grossMinutes: 90, breakMinutes: 0, actualMinutes: 90 });
    const noAuto = registerRow(record('e1', '2026-03-02', '2026-03-02T09:00:00Z', null), { ...context, policy: { defaultBreak: 60, autoApply: false } });
    expect(noAuto).toMatchObject({ breakMinutes: 0, actualMinutes: 300 });
  });

  it('runs the break clock of a row on break', () => {
    const breaks = { '2026-03-02::e1': { ...emptyBreakDay, completedBreaks: [], isOnBreak: true, activeBreakStart: '2026-03-02T13:55:30Z' } };
    const row = registerRow(record('e1', '2026-03-02', '2026-03-02T09:00:00Z', null), { ...context, breaks });
    expect(row).toMatchObject({ onBreak: true, breakSeconds: 270 });
    expect(breakClock(row.breakSeconds)).toBe('04:30');
  });

  it.each([
    ['09:10 is on time', '2026-03-02T09:10:00Z', 'On time', false, 10],
    ['09:11 is late', '2026-03-02T09:11:00Z', 'On time', true, 11],
    ['the service\u2019s Late counts too', '2026-03-02T09:05:00Z', 'Late', true, 5],
  ])('lateness: %s', (_name, clockIn, status, late, minutes) => {
    const row = registerRow(record('e1', '2026-03-02', clockIn, '2026-03-02T17:00:00Z', { status }), context);
    expect(row.lateness).toEqual({ late, minutes });
  });
});

describe('the register summary', () => {
  it('counts on-time, late, active, on-break and overtime in one pass', () => {
    const breaks = { '2026-03-02::e3': { ...emptyBreakDay, completedBreaks: [], isOnBreak: true, activeBreakStart: '2026-03-02T13:00:00Z' } };
    const rows = [
      record('e1', '2026-03-02', '2026-03-02T09:00:00Z', '2026-03-02T19:00:00Z', { overtime: 60 }),
      record('e2', '2026-03-02', '2026-03-02T09:30:00Z', null),
      record('e3', '2026-03-02', '2026-03-02T08:50:00Z', null),
    ].map((item) => registerRow(item, { ...context, breaks }));
    expect(summarize(rows)).toEqual({ records: 3, clockedIn: 2, onBreak: 1, late: 1, overtime: 1, onTimePercent: 67, overtimeMinutes: 60 });
    expect(rows.filter((row) => matchesFilter(row, 'active'))).toHaveLength(2);
    expect(rows.filter((row) => matchesFilter(row, 'late'))).toHaveLength(1);
    expect(summarize([]).onTimePercent).toBe(100);
  });
});
