import { describe, expect, it } from 'vitest';
import { attendanceRow, employee, leave } from './testData';
import { trendWindow, workforceFigures } from './workforceFigures';

const today = '2026-03-04'; // a Wednesday

describe('today\'s workforce figures', () => {
  it.each([
    {
      name: 'ten staff, four on duty, two on leave',
      employees: Array.from({ length: 10 }, (_, i) => employee(`e${i}`)),
      attendance: ['e0', 'e1', 'e2', 'e3'].map((id) => attendanceRow(id, today)),
      leaves: [leave('e4', 'Approved', '2026-03-01', '2026-03-06'), leave('e5', 'Approved', today, today)],
      expected: { staff: 10, onDuty: 4, onLeave: 2, notYetIn: 4, rate: 40, pending: 0 },
    },
    {
      name: 'an employee on approved leave who clocked in counts as on duty only',
      employees: [employee('e1'), employee('e2')],
      attendance: [attendanceRow('e1', today)],
      leaves: [leave('e1', 'Approved', '2026-03-03', '2026-03-05')],
      expected: { staff: 2, onDuty: 1, onLeave: 0, notYetIn: 1, rate: 50, pending: 0 },
    },
    {
      name: 'two rows of one employee today count once; yesterday and archived employees do not count',
      employees: [employee('e1'), employee('e2'), employee('gone', { status: 'Archived' })],
      attendance: [attendanceRow('e1', today), attendanceRow('e1', today), attendanceRow('gone', today), attendanceRow('e2', '2026-03-03')],
      leaves: [],
      expected: { staff: 2, onDuty: 1, onLeave: 0, notYetIn: 1, rate: 50, pending: 0 },
    },
    {
      name: 'leave that ends yesterday, starts tomorrow, is pending or rejected is not leave today',
      employees: [employee('e1'), employee('e2'), employee('e3'), employee('e4')],
      attendance: [],
      leaves: [
        leave('e1', 'Approved', '2026-03-01', '2026-03-03'),
        leave('e2', 'Approved', '2026-03-05', '2026-03-06'),
        leave('e3', 'Pending', today, today),
        leave('e4', 'Rejected', today, today),
      ],
      expected: { staff: 4, onDuty: 0, onLeave: 0, notYetIn: 4, rate: 0, pending: 1 },
    },
    {
      name: 'pending requests of archived employees are left out',
      employees: [employee('e1'), employee('gone', { status: 'Archived' })],
      attendance: [],
      leaves: [leave('gone', 'Pending', today, today), leave('e1', 'Pending', today, today), leave('e1', 'Pending', '2026-04-01', '2026-04-02')],
      expected: { staff: 1, onDuty: 0, onLeave: 0, notYetIn: 1, rate: 0, pending: 2 },
    },
    {
      name: 'an empty workspace',
      employees: [],
      attendance: [],
      leaves: [],
      expected: { staff: 0, onDuty: 0, onLeave: 0, notYetIn: 0, rate: 0, pending: 0 },
    },
    {
      name: 'two of three on duty round to 67 %',
      employees: [employee('e1'), employee('e2'), employee('e3')],
      attendance: [attendanceRow('e1', today), attendanceRow('e2', today)],
      leaves: [],
      expected: { staff: 3, onDuty: 2, onLeave: 0, notYetIn: 1, rate: 67, pending: 0 },
    },
  ])('$name', ({ employees, attendance, leaves, expected }) => {
    const figures = workforceFigures(employees, attendance, leaves, today);
    expect({
      staff: figures.staff.length,
      onDuty: figures.onDuty,
      onLeave: figures.onLeave,
      notYetIn: figures.notYetIn,
      rate: figures.rate,
      pending: figures.pending.length,
    }).toEqual(expected);
  });

  it('keeps pending requests in snapshot order', () => {
    const employees = [employee('e1'), employee('e2')];
    const leaves = [leave('e2', 'Pending', '2026-03-09', '2026-03-09', 'b'), leave('e1', 'Pending', '2026-03-08', '2026-03-08', 'a')];
    expect(workforceFigures(employees, [], leaves, today).pending.map((item) => item.id)).toEqual(['b', 'a']);
  });
});

describe('attendance trend', () => {
  // Newest working day first, as the snapshot sends attendance.
  const attendance = [
    attendanceRow('e1', '2026-03-04'),
    attendanceRow('e2', '2026-03-04', 'Late'),
    attendanceRow('gone', '2026-03-04', 'Late'),
    attendanceRow('e1', '2026-02-26'),
    attendanceRow('e1', '2026-02-25'),
    attendanceRow('e1', '2026-02-19', 'Late'),
    attendanceRow('e1', '2026-02-18'),
  ];
  const employees = [employee('e1'), employee('e2'), employee('gone', { status: 'Archived' })];
  const { fortnight } = workforceFigures(employees, attendance, [], today);

  it.each([
    [7, '2026-02-26', 'Thu', '2026-03-04', 'Wed', 4],
    [14, '2026-02-19', 'Thu', '2026-03-04', 'Wed', 6],
  ] as const)('over %i days runs from %s (%s) to %s (%s) with %i shifts, archived included', (period, first, firstLabel, last, lastLabel, total) => {
    const points = trendWindow(fortnight, period);
    expect(points).toHaveLength(period);
    expect([points[0]?.date, points[0]?.label, points.at(-1)?.date, points.at(-1)?.label]).toEqual([first, firstLabel, last, lastLabel]);
    expect(points.reduce((sum, point) => sum + point.present, 0)).toBe(total);
  });

  it('counts late arrivals per day and stops at the window (older rows are not read)', () => {
    expect(fortnight.at(-1)).toMatchObject({ date: today, present: 3, late: 2 });
    expect(fortnight[0]).toMatchObject({ date: '2026-02-19', present: 1, late: 1 });
    expect(fortnight.some((point) => point.date === '2026-02-18')).toBe(false);
  });

  it('crosses month and leap-day boundaries by calendar days', () => {
    const points = workforceFigures([], [], [], '2028-03-01').fortnight;
    expect(points.slice(-3).map((point) => point.date)).toEqual(['2028-02-28', '2028-02-29', '2028-03-01']);
  });
});
