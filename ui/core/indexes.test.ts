import { describe, expect, it } from 'vitest';
import { attendanceByDate, employeesById, indexOf } from './indexes';
import type { AttendanceRecord, Employee } from './snapshot';

describe('snapshot indexes', () => {
  it('builds once per list and again for a new list', () => {
    const employees = [{ id: 'e1' }, { id: 'e2' }] as Employee[];
    let builds = 0;
    const first = indexOf(employees, 'count', () => ++builds);
    expect(indexOf(employees, 'count', () => ++builds)).toBe(first);
    expect(indexOf([...employees], 'count', () => ++builds)).toBe(2);
    expect(employeesById(employees).get('e2')).toBe(employees[1]);
    expect(employeesById(employees)).toBe(employeesById(employees));
  });

  it('groups attendance by work date, keeping list order', () => {
    const rows = [
      { id: 'a', workDate: '2026-03-02' },
      { id: 'b', workDate: '2026-03-03' },
      { id: 'c', workDate: '2026-03-02' },
    ] as AttendanceRecord[];
    expect(attendanceByDate(rows).get('2026-03-02')?.map((row) => row.id)).toEqual(['a', 'c']);
    expect(attendanceByDate(rows).get('2026-03-04')).toBeUndefined();
  });
});
