import { describe, expect, it } from 'vitest';
import type { Shift } from '../../core/snapshot';
import { arrivalLateness } from './lateness';

const shift = (id: string, start: string, end: string): [string, Shift] => [id, { id, name: id, start, end, breakMinutes: 60, color: 'violet' }];
const shifts = new Map([shift('shift-standard', '09:00', '18:00'), shift('night', '22:00', '06:00'), shift('afternoon', '13:00', '21:00'), shift('early', '08:00', '16:00')]);

describe('lateness by shift', () => {
  it.each([
    ['standard 09:10 is on time', null, '2026-03-02T09:10:00Z', 10, { late: false, minutes: 10 }],
    ['standard 09:11 is late by 11', null, '2026-03-02T09:11:59Z', 10, { late: true, minutes: 11 }],
    ['standard 08:30 is early', null, '2026-03-02T08:30:00Z', 10, { late: false, minutes: 0 }],
    ['no grace set means 10', null, '2026-03-02T09:10:00Z', undefined, { late: false, minutes: 10 }],
    ['grace 0 makes 09:01 late', null, '2026-03-02T09:01:00Z', 0, { late: true, minutes: 1 }],
    ['night 22:15 is late by 15', 'night', '2026-03-02T22:15:00Z', 10, { late: true, minutes: 15 }],
    ['night 21:50 is early', 'night', '2026-03-02T21:50:00Z', 10, { late: false, minutes: 0 }],
    ['night 00:30 is late by 150', 'night', '2026-03-03T00:30:00Z', 10, { late: true, minutes: 150 }],
    ['afternoon 12:55 is early', 'afternoon', '2026-03-02T12:55:00Z', 10, { late: false, minutes: 0 }],
    ['early 08:30 is late by 30', 'early', '2026-03-02T08:30:00Z', 10, { late: true, minutes: 30 }],
    ['a removed shift is never late', 'gone', '2026-03-02T15:00:00Z', 10, { late: false, minutes: 0 }],
  ])('%s', (_name, shiftId, clockIn, grace, expected) => {
    expect(arrivalLateness(clockIn, { shiftId }, shifts, 'UTC', grace)).toEqual(expected);
  });

  it('reads the clock-in in the organization zone', () => {
    // 03:41 UTC is 09:11 in Colombo (UTC+05:30).
    expect(arrivalLateness('2026-03-02T03:41:00Z', { shiftId: null }, shifts, 'Asia/Colombo', 10)).toEqual({ late: true, minutes: 11 });
    expect(arrivalLateness('2026-03-02T03:40:00Z', undefined, shifts, 'Asia/Colombo', 10).late).toBe(false);
  });
});
