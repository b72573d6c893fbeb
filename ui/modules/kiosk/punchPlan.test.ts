import { describe, expect, it } from 'vitest';
import type { AttendanceRecord } from '../../core/snapshot';
import { type BreakDay, emptyBreakDay } from '../attendance/breaks/breakRules';
import { autoAction, openRecordOf, type PunchAction, type PunchPlan, planPunch, repeatScanRefusal } from './punchPlan';
import { employee, record } from './testing/records';

const ada = employee('EMP-0001', { firstName: 'Ada' });
const policy = { defaultBreak: 60, autoApply: true };
const at = (iso: string) => Date.parse(iso);

function plan(action: PunchAction, now: string, records: AttendanceRecord[], change: { zone?: string; day?: BreakDay; customBreak?: number } = {}): PunchPlan {
  return planPunch({
    employee: ada, action, records, at: at(now), timeZone: change.zone ?? 'UTC', policy, customBreak: change.customBreak,
    breakDayOf: () => change.day,
  });
}

const payloadOf = (result: PunchPlan) => (result.kind === 'send' ? result.payload : result);

describe('the shift a punch belongs to', () => {
  it('is the newest open record of the last 24 hours, whatever its date', () => {
    const night = record(ada.id, '2026-03-01', '2026-03-01T22:00:00Z', null);
    const stale = record(ada.id, '2026-02-27', '2026-02-27T09:00:00Z', null);
    const closed = record(ada.id, '2026-03-02', '2026-03-02T01:00:00Z', '2026-03-02T02:00:00Z');
    expect(openRecordOf([stale, closed, night], at('2026-03-02T05:00:00Z'))).toBe(night);
    expect(openRecordOf([stale, night], at('2026-03-02T22:00:01Z'))).toBeUndefined();
  });

  it.each([
    ['no open shift', undefined, undefined, 'Clock In'],
    ['an open shift', record(ada.id, '2026-03-02', '2026-03-02T09:00:00Z', null), undefined, 'Clock Out'],
    ['an open shift on a break', record(ada.id, '2026-03-02', '2026-03-02T09:00:00Z', null), { ...emptyBreakDay, isOnBreak: true }, 'Break'],
  ] as const)('Auto with %s chooses %s', (_name, open, day, expected) => {
    expect(autoAction(open, day)).toBe(expected);
  });
});

describe('planning a punch', () => {
  it('clocks in on the organization\u2019s date of the punch, not the device\u2019s', () => {
    // 20:00 UTC is already 01:30 the next day in Colombo.
    expect(payloadOf(plan('Clock In', '2026-03-02T20:00:00Z', [], { zone: 'Asia/Colombo' }))).toEqual({
      employeeId: ada.id, workDate: '2026-03-03', clockIn: '2026-03-02T20:00:00.000Z', clockOut: null, breakMinutes: 0,
      reason: 'Kiosk Clock In for EMP-0001',
    });
  });

  it('clocks a night shift out on its own record after midnight', () => {
    const night = record(ada.id, '2026-03-01', '2026-03-01T22:00:00+00:00', null);
    expect(payloadOf(plan('Clock Out', '2026-03-02T06:00:00Z', [night]))).toEqual({
      employeeId: ada.id, workDate: '2026-03-01', clockIn: '2026-03-01T22:00:00.000Z', clockOut: '2026-03-02T06:00:00.000Z',
      breakMinutes: 60, reason: 'Kiosk Clock Out for EMP-0001 · 1h break',
    });
  });

  it('deducts the chosen break and no break on a short shift', () => {
    const open = record(ada.id, '2026-03-02', '2026-03-02T09:00:00Z', null);
    expect(payloadOf(plan('Clock Out', '2026-03-02T12:00:00Z', [open], { customBreak: 0 }))).toMatchObject({ breakMinutes: 0, reason: 'Kiosk Clock Out for EMP-0001' });
    expect(payloadOf(plan('Clock Out', '2026-03-02T10:00:00Z', [open]))).toMatchObject({ breakMinutes: 0 });
  });

  it('moves a clock-in less than a minute old back 70 seconds, never onto another date', () => {
    const open = record(ada.id, '2026-03-02', '2026-03-02T12:00:00Z', null);
    expect(payloadOf(plan('Clock Out', '2026-03-02T12:00:30Z', [open]))).toMatchObject({ clockIn: '2026-03-02T11:59:20.000Z', breakMinutes: 0 });
    const midnight = record(ada.id, '2026-03-02', '2026-03-02T00:00:10Z', null);
    expect(plan('Clock Out', '2026-03-02T00:00:40Z', [midnight])).toEqual({ kind: 'refuse', message: 'A shift must be between 1 minute and 24 hours' });
  });

  it.each([
    ['Clock In while clocked in', 'Clock In', [record('id-EMP-0001', '2026-03-02', '2026-03-02T08:05:00Z', null)], 'Ada is already clocked in today (since 08:05).'],
    ['Clock In after clocking out', 'Clock In', [record('id-EMP-0001', '2026-03-02', '2026-03-02T08:00:00Z', '2026-03-02T12:00:00Z')], 'Ada already clocked out today.'],
    ['Clock Out after clocking out', 'Clock Out', [record('id-EMP-0001', '2026-03-02', '2026-03-02T08:00:00Z', '2026-03-02T12:00:00Z')], 'Ada already clocked out today.'],
    ['Clock Out without a clock-in', 'Clock Out', [], 'Cannot Clock Out: Ada (EMP-0001) has not clocked in yet today. Please choose Clock In.'],
    ['Break without a clock-in', 'Break', [], 'Ada has not clocked in yet today. Clock In first before taking a break.'],
    ['Break after clocking out', 'Break', [record('id-EMP-0001', '2026-03-02', '2026-03-02T08:00:00Z', '2026-03-02T12:00:00Z')], 'Ada already clocked out today. Clock In first to start a new break.'],
  ] as const)('refuses %s', (_name, action, records, message) => {
    expect(plan(action, '2026-03-02T13:00:00Z', [...records])).toEqual({ kind: 'refuse', message });
  });

  it('refuses an archived employee before sending anything', () => {
    const archived = { ...ada, status: 'Archived' };
    expect(planPunch({ employee: archived, action: 'Clock In', records: [], at: 0, timeZone: 'UTC', policy, breakDayOf: () => undefined })).toEqual({
      kind: 'refuse', message: 'Active employee not found',
    });
  });

  it('takes a break on the open shift\u2019s own date', () => {
    const night = record(ada.id, '2026-03-01', '2026-03-01T22:00:00Z', null);
    expect(plan('Break', '2026-03-02T02:00:00Z', [night])).toEqual({ kind: 'break', workDate: '2026-03-01' });
  });
});

describe('a badge held in front of the camera', () => {
  const now = at('2026-03-02T09:00:30Z');
  it.each([
    ['after a clock-in', { action: 'Clock In', at: now - 30_000, clockIn: '2026-03-02T09:00:00Z' }, now, 'Ada is already clocked in today (since 09:00).'],
    ['after a clock-out', { action: 'Clock Out', at: now - 59_000, clockIn: '2026-03-02T05:00:00Z' }, now, 'Ada already clocked out today.'],
    ['a minute later', { action: 'Clock In', at: now - 60_000, clockIn: '2026-03-02T08:59:30Z' }, now, null],
    ['with no punch here', undefined, now, null],
  ] as const)('is refused %s', (_name, last, time, expected) => {
    expect(repeatScanRefusal(last, ada, time, 'UTC')).toBe(expected);
  });
});
