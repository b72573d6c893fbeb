import { describe, expect, it } from 'vitest';
import { attendanceByDate } from '../../../core/indexes';
import type { LeaveRequest } from '../../../core/snapshot';
import { record } from '../../kiosk/testing/records';
import { buildMonth, daysInMonth, shiftMonth } from './monthGrid';

const leave = (startDate: string, endDate: string): LeaveRequest => ({
  id: `${startDate}`, employeeId: 'e1', type: 'Annual', startDate, endDate, reason: '', days: 1, status: 'Approved',
  reviewReason: '', reviewer: null, employeeName: 'Ada', department: 'Ops',
});

describe('the calendar month', () => {
  it.each([
    ['2026-01', 1, '2026-02'],
    ['2026-12', 1, '2027-01'],
    ['2026-01', -1, '2025-12'],
    ['2026-03', -14, '2025-01'],
  ])('%s moved by %s is %s', (month, offset, expected) => {
    expect(shiftMonth(month, offset)).toBe(expected);
  });

  it('knows month lengths, leap years included', () => {
    expect([daysInMonth('2026-02'), daysInMonth('2028-02'), daysInMonth('2026-04'), daysInMonth('2026-12')]).toEqual([28, 29, 30, 31]);
  });

  it('lays out the month with leave that starts or ends outside it, off days and day counts', () => {
    const attendance = [
      record('e1', '2026-03-02', '2026-03-02T09:00:00Z', '2026-03-02T19:00:00Z', { overtime: 60, status: 'Late' }),
      record('e2', '2026-03-02', '2026-03-02T09:00:00Z', null),
      record('e2', '2026-04-01', '2026-04-01T09:00:00Z', null),
    ];
    const month = buildMonth('2026-03', attendanceByDate(attendance), [leave('2026-02-27', '2026-03-02'), leave('2026-03-31', '2026-04-03')], (item) => item.status === 'Late', [1, 2, 3, 4, 5]);
    // 1 March 2026 is a Sunday.
    expect(month.leadingBlanks).toBe(0);
    expect(month.days).toHaveLength(31);
    const [first, second] = month.days;
    expect(first).toMatchObject({ date: '2026-03-01', offDay: true, late: 0 });
    expect(first?.leaves).toHaveLength(1);
    expect(second).toMatchObject({ offDay: false, late: 1, overtime: 1 });
    expect(second?.present).toHaveLength(2);
    expect(month.days[2]?.leaves).toHaveLength(0);
    expect(month.days[30]?.leaves).toHaveLength(1);
    expect(buildMonth('2026-04', attendanceByDate(attendance), [], () => false, [1]).leadingBlanks).toBe(3);
  });
});
