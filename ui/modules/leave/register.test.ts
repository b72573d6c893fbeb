import { describe, expect, it } from 'vitest';
import { countWorkingDays } from '../../core/dates';
import type { LeaveRequest, Settings } from '../../core/snapshot';
import { makeSnapshot } from '../../core/testing/snapshot';
import { sumsOf, typeBalance, yearSums } from './balances';
import { holidaysInRange, newHolidayId, sortHolidays, storedHolidays } from './holidays';
import { impactLine } from './impact';
import { coreLeaveTypes } from './leaveTypes';
import { awayText, awayToday, filterRegister } from './register';

const settings = makeSnapshot().settings;

function request(id: string, change: Partial<LeaveRequest>): LeaveRequest {
  return {
    id, employeeId: 'e1', type: 'Annual', startDate: '2026-03-02', endDate: '2026-03-02', reason: 'Family trip', days: 1,
    status: 'Pending', reviewReason: '', reviewer: null, employeeName: 'Nimal Perera', department: 'Finance', ...change,
  };
}

describe('register', () => {
  const leaves = [
    request('p1', {}),
    request('p2', { type: 'Sick', reason: 'Flu (fever)', employeeName: 'Ayesha Silva', department: 'Sales' }),
    request('a1', { status: 'Approved', startDate: '2026-03-01', endDate: '2026-03-05', employeeName: 'Kasun Jay' }),
    request('a2', { status: 'Approved', type: 'Casual', startDate: '2026-03-02', endDate: '2026-03-02', employeeName: 'Dilani Fern' }),
    request('a3', { status: 'Approved', startDate: '2026-02-27', endDate: '2026-03-02', employeeName: 'Ruwan Peiris' }),
    request('a4', { status: 'Approved', startDate: '2026-03-03', endDate: '2026-03-04', employeeName: 'Later Person' }),
    request('r1', { status: 'Rejected', employeeName: 'Old Request' }),
  ];
  const ids = (list: LeaveRequest[]) => list.map((leave) => leave.id);

  it.each([
    ['Pending', 'all', '', ['p1', 'p2']],
    ['Approved', 'Annual', '', ['a1', 'a3', 'a4']],
    ['All', 'all', 'SALES', ['p2']],
    ['All', 'all', '(fever', ['p2']],
    ['All', 'Casual', 'dilani', ['a2']],
    ['Rejected', 'all', '  ', ['r1']],
    ['Pending', 'Unpaid', '', []],
  ] as const)('tab %s, category %s, search %j lists %j', (tab, category, search, expected) => {
    expect(ids(filterRegister(leaves, tab, category, search))).toEqual(expected);
  });

  it('finds who is away today in register order and names the first two', () => {
    const away = awayToday(leaves, '2026-03-02');
    expect(ids(away)).toEqual(['a1', 'a2', 'a3']);
    expect(awayText(away.map((leave) => leave.employeeName))).toBe('Kasun Jay, Dilani Fern +1 more');
    expect(awayText(['A', 'B'])).toBe('A, B');
    expect(awayText([])).toBe('');
  });
});

describe('working days of a request', () => {
  it.each([
    ['Friday to Monday, Monday-Friday week', '2026-05-29', '2026-06-01', [1, 2, 3, 4, 5], 2],
    ['the same with Saturday working', '2026-05-29', '2026-06-01', [1, 2, 3, 4, 5, 6], 3],
    ['a weekend only', '2026-05-30', '2026-05-31', [1, 2, 3, 4, 5], 0],
    ['end before start', '2026-06-01', '2026-05-29', [1, 2, 3, 4, 5], 0],
    ['a missing date', '', '2026-06-01', [1, 2, 3, 4, 5], 0],
  ])('%s', (_, start, end, workdays, expected) => {
    expect(countWorkingDays(start, end, workdays)).toBe(expected);
  });
});

describe('impact line', () => {
  const holidays = storedHolidays({
    ...settings,
    holidays: [
      { id: 'h-6', name: 'Day following Vesak Poya', date: '2026-06-01', type: 'Public' },
      { id: 'h-5', name: 'Vesak Full Moon Poya Day', date: '2026-05-31', type: 'Public' },
      null,
      { id: 'x', name: 'Broken', date: '2026-02-30' },
    ],
  } as Settings);
  const [annual, , , unpaid] = coreLeaveTypes(settings);
  const used = (days: number) => sumsOf(yearSums([request('u', { status: 'Approved', days })], '2026'), 'e1');

  it('names the holidays on working days inside the range and nothing else', () => {
    expect(holidaysInRange(holidays, '2026-05-29', '2026-06-01', [1, 2, 3, 4, 5]).map((holiday) => holiday.id)).toEqual(['h-6']);
    expect(holidaysInRange(holidays, '2026-05-29', '2026-06-01', [0, 1, 2, 3, 4, 5]).map((holiday) => holiday.id)).toEqual(['h-5', 'h-6']);
    expect(holidaysInRange(holidays, '2026-06-02', '', [1])).toEqual([]);
  });

  it.each([
    [
      'a holiday inside the range',
      2, annual, 18, undefined, true,
      { text: 'This request: 2 working days (Annual).', rest: 'Will leave 1d available. Includes holidays counted as leave days: Day following Vesak Poya (2026-06-01).' },
    ],
    [
      'more than remains warns but goes on',
      4, annual, 18, undefined, false,
      { text: 'This request: 4 working days (Annual).', warning: '⚠️ Warning: Exceeds remaining Annual allowance (3d available).', rest: 'Will leave -1d available.' },
    ],
    [
      'an entitlement above the allowance still leaves what the service allows',
      4, annual, 18, { Annual: 25 }, false,
      { text: 'This request: 4 working days (Annual).', warning: '⚠️ Warning: Exceeds remaining Annual allowance (3d available).', rest: 'Will leave -1d available.' },
    ],
    [
      'an uncapped type shows its total',
      5, unpaid, 6, undefined, false,
      { text: 'This request: 5 working days (Unpaid).', rest: 'Current Unpaid total: 0d.' },
    ],
  ] as const)('%s', (_, days, type, approved, allowances, withHolidays, expected) => {
    const balance = typeBalance(settings, type!, used(approved), allowances);
    const inRange = withHolidays ? holidaysInRange(holidays, '2026-05-29', '2026-06-01', [1, 2, 3, 4, 5]) : [];
    expect(impactLine(days, balance, inRange)).toEqual(expected);
  });
});

describe('holiday list', () => {
  it('gives a new holiday an id no holiday has', () => {
    expect(newHolidayId([{ id: 'hol-5' }, { id: 'hol-6' }, { id: 'h-1' }], 5)).toBe('hol-7');
    expect(newHolidayId([], 9)).toBe('hol-9');
  });

  it('sorts by date and keeps the order of one date', () => {
    const sorted = sortHolidays([
      { id: 'b', date: '2026-05-01' },
      { id: 'a', date: '2026-02-04' },
      { id: 'c', date: '2026-05-01' },
    ]);
    expect(sorted.map((holiday) => holiday.id)).toEqual(['a', 'b', 'c']);
  });
});
