import { describe, expect, it } from 'vitest';
import type { LeaveRequest, Settings } from '../../core/snapshot';
import { makeSnapshot } from '../../core/testing/snapshot';
import { employeeBalance, organizationAnnualLeft, sumsOf, typeBalance, yearSums } from './balances';
import { buildAllowanceMap, clampDays, entitlementFor, hasCustomPolicy } from './entitlements';
import { effectiveLeaveTypes, enforcedAllowance, type LeaveType } from './leaveTypes';

const base = makeSnapshot().settings;
const settingsWith = (change: Record<string, unknown>): Settings => ({ ...base, ...change }) as Settings;

let serial = 0;
function leave(type: string, days: number, status = 'Approved', startDate = '2026-02-02', employeeId = 'e1'): LeaveRequest {
  serial += 1;
  return {
    id: `l${serial}`, employeeId, type, startDate, endDate: startDate, reason: 'Rest', days, status, reviewReason: '',
    reviewer: null, employeeName: 'Nimal Perera', department: 'Finance',
  };
}

const type = (name: string, days: number, id = name): LeaveType => ({ id, name, days, paid: name !== 'Unpaid', color: 'violet' });

describe('effective leave types', () => {
  it('are the four core types from the organization fields when the settings list none', () => {
    expect(effectiveLeaveTypes(settingsWith({ leaveTypes: [], leaveDays: 18, casualLeaveDays: undefined }))).toEqual([
      { id: 'Annual', name: 'Annual', days: 18, paid: true, color: 'violet' },
      { id: 'Casual', name: 'Casual', days: 7, paid: true, color: 'blue' },
      { id: 'Sick', name: 'Sick', days: 14, paid: true, color: 'rose' },
      { id: 'Unpaid', name: 'Unpaid', days: 0, paid: false, color: 'amber' },
    ]);
  });

  it('read stored elements defensively and skip the broken ones', () => {
    const stored = [null, 'Annual', { name: '' }, { id: 'Study', name: 'Study', days: '12', paid: false, color: 'pink' }];
    expect(effectiveLeaveTypes(settingsWith({ leaveTypes: stored }))).toEqual([
      { id: 'Study', name: 'Study', days: 12, paid: false, color: 'violet' },
    ]);
  });
});

describe('the allowance the service enforces', () => {
  it.each([
    ['Annual from leaveDays', {}, 'Annual', 21],
    ['Casual default', { casualLeaveDays: undefined }, 'Casual', 7],
    ['Sick from the field', { sickLeaveDays: 10 }, 'Sick', 10],
    ['an unknown type', {}, 'Study', 365],
    ['Annual 0 is uncapped', { leaveDays: 0 }, 'Annual', null],
    ['Unpaid is never capped', { leaveTypes: [{ id: 'Unpaid', name: 'Unpaid', days: 10 }] }, 'Unpaid', null],
    ['a listed type by name', { leaveTypes: [{ id: 'mat', name: 'Maternity', days: 84 }] }, 'Maternity', 84],
    ['a listed type by id', { leaveTypes: [{ id: 'mat', name: 'Maternity', days: 84 }] }, 'mat', 84],
    ['the first match decides', { leaveTypes: [{ id: 'A', name: 'Annual', days: 25 }, { id: 'Annual', name: 'Annual', days: 3 }] }, 'Annual', 25],
    ['a match without whole days falls back', { leaveTypes: [{ id: 'Annual', name: 'Annual', days: 2.5 }], leaveDays: 19 }, 'Annual', 19],
    ['a negative organization field is the default', { leaveDays: -4 }, 'Annual', 21],
  ])('%s', (_, change, name, expected) => {
    expect(enforcedAllowance(settingsWith(change), name)).toBe(expected);
  });
});

describe('balance of a type', () => {
  const requests = [
    leave('Annual', 5),
    leave('Annual', 2, 'Pending'),
    leave('Annual', 4, 'Rejected'),
    leave('Annual', 9, 'Approved', '2025-12-01'),
    leave('Study', 3),
    leave('study-id', 1),
    leave('Unpaid', 12),
  ];
  const sums = sumsOf(yearSums(requests, '2026'), 'e1');

  it.each([
    // name, settings change, type, entitlements, limit, cap, approved, pending, remaining
    ['organization allowance', {}, type('Annual', 21), undefined, 21, 21, 5, 2, 16],
    ['entitlement below the allowance', {}, type('Annual', 21), { Annual: 6 }, 6, 6, 5, 2, 1],
    ['entitlement above the allowance stays limited', {}, type('Annual', 21), { Annual: 25 }, 25, 21, 5, 2, 16],
    ['entitlement of 0 means no individual limit', {}, type('Annual', 21), { Annual: 0 }, 0, 21, 5, 2, 16],
    ['organization allowance of 0 is uncapped', { leaveDays: 0 }, type('Annual', 0), { Annual: 25 }, 25, null, 5, 2, null],
    ['Unpaid is uncapped whatever its days', {}, type('Unpaid', 10), undefined, 10, null, 12, 0, null],
    ['a type counts requests by name and id', {}, type('Study', 10, 'study-id'), undefined, 10, 10, 4, 0, 6],
    ['over the cap leaves 0, never less', {}, type('Annual', 21), { Annual: 3 }, 3, 3, 5, 2, 0],
  ] as const)('%s', (_, change, leaveType, allowances, limit, cap, approved, pending, remaining) => {
    expect(typeBalance(settingsWith(change), leaveType, sums, allowances)).toMatchObject({ limit, cap, approved, pending, remaining });
  });

  it('sums the organization, totals and core pending over the balance year only', () => {
    const all = yearSums([...requests, leave('Annual', 3, 'Approved', '2026-05-04', 'e2'), leave('Study', 2, 'Pending')], '2026');
    expect(all.organization.get('Annual')).toEqual({ approved: 8, pending: 2 });
    const balance = employeeBalance(base, effectiveLeaveTypes(base), sumsOf(all, 'e1'), { Annual: 10 }, true);
    expect(balance).toMatchObject({ annualPercent: 50, corePending: 2, totalTaken: 5 + 3 + 1 + 12 });
    expect(balance.annual).toMatchObject({ cap: 10, remaining: 5 });
    expect(sumsOf(all, 'nobody').size).toBe(0);
  });

  it('builds the sums once per leave list and year', () => {
    expect(yearSums(requests, '2026')).toBe(yearSums(requests, '2026'));
    expect(yearSums(requests, '2025')).not.toBe(yearSums(requests, '2026'));
  });

  it.each([
    [{}, { used: 5, allowance: 21, left: 16 }],
    [{ leaveDays: 4 }, { used: 5, allowance: 4, left: 0 }],
    [{ leaveDays: 0 }, { used: 5, allowance: null, left: null }],
  ])('organization annual days left with %j', (change, expected) => {
    expect(organizationAnnualLeft(settingsWith(change), sums)).toEqual(expected);
  });
});

describe('entitlement maps', () => {
  it('stores each value under the name and the id, safely for any type name', () => {
    const map = buildAllowanceMap([
      { type: type('__proto__', 5), value: 9 },
      { type: type('Study', 10, 'study'), value: 12 },
    ]);
    const stored = JSON.parse(JSON.stringify(map)) as unknown;
    expect(stored).toEqual(JSON.parse('{"__proto__":9,"Study":12,"study":12}'));
    expect(entitlementFor(stored, type('__proto__', 5))).toBe(9);
    expect(entitlementFor(stored, type('Study', 10, 'study'))).toBe(12);
  });

  it.each([
    ['inherited members are not entitlements', {}, type('constructor', 5), undefined],
    ['text is not a number', { Annual: '25' }, type('Annual', 21), undefined],
    ['a non-finite value is ignored', { Annual: null }, type('Annual', 21), undefined],
    ['the name wins over the id', { Study: 4, sid: 8 }, type('Study', 10, 'sid'), 4],
    ['the id when the name is missing', { sid: 8 }, type('Study', 10, 'sid'), 8],
    ['not a map at all', [3], type('Annual', 21), undefined],
  ])('%s', (_, map, leaveType, expected) => {
    expect(entitlementFor(map, leaveType)).toBe(expected);
  });

  it('calls a map with any key a custom policy', () => {
    expect([hasCustomPolicy({ Annual: 3 }), hasCustomPolicy({}), hasCustomPolicy(undefined), hasCustomPolicy('x')]).toEqual([
      true, false, false, false,
    ]);
  });

  it.each([
    ['abc', 0],
    ['', 0],
    ['7.6', 8],
    [-3, 0],
    [400, 365],
    [Number.POSITIVE_INFINITY, 0],
  ])('days typed as %j become %i', (typed, days) => {
    expect(clampDays(typed)).toBe(days);
  });
});
