import { describe, expect, it } from 'vitest';
import { findEmployee, matchBadge, searchEmployees, unrecognizedBadge } from './matching';
import { employee } from './testing/records';

const staff = [employee('EMP-0001'), employee('EMP-00012'), employee('EMP-0002', { status: 'Archived' }), employee('MGR-7')];

describe('matching a scanned badge', () => {
  it.each([
    ['an exact code', 'EMP-0001', 'EMP-0001'],
    ['an exact code in other case', 'emp-00012', 'EMP-00012'],
    ['an id', 'id-MGR-7', 'MGR-7'],
    ['an archived employee', 'EMP-0002', 'EMP-0002'],
    ['a code with a reader suffix', 'EMP-0001\tX', 'EMP-0001'],
    ['the longer of two nested codes', '#EMP-00012#', 'EMP-00012'],
    ['two unrelated codes', 'EMP-0001/MGR-7', null],
    ['a misread that names nobody', 'EMP-9999', null],
    ['blank text', '   ', null],
  ])('%s', (_name, scanned, expected) => {
    expect(matchBadge(staff, scanned)?.code ?? null).toBe(expected);
  });

  it('echoes at most 64 characters of an unknown badge', () => {
    expect(unrecognizedBadge(' NOPE ')).toBe('Unrecognized badge: "NOPE"');
    expect(unrecognizedBadge('x'.repeat(100))).toBe(`Unrecognized badge: "${'x'.repeat(64)}"`);
  });

  it('finds a hand-typed employee by id or code', () => {
    expect(findEmployee(staff, 'mgr-7')?.code).toBe('MGR-7');
    expect(findEmployee(staff, 'id-EMP-0001')?.code).toBe('EMP-0001');
    expect(findEmployee(staff, 'EMP-000')).toBeUndefined();
  });
});

describe('the manual punch search', () => {
  const people = [
    employee('EMP-0007', { firstName: 'Nimal', lastName: 'Perera' }),
    employee('EMP-0070', { firstName: 'Ada', lastName: 'Lovelace' }),
    employee('HR-12', { firstName: 'Kamal', lastName: 'Silva' }),
  ];
  it.each([
    ['', ['EMP-0007', 'EMP-0070', 'HR-12']],
    ['emp-00', ['EMP-0007', 'EMP-0070']],
    ['7', ['EMP-0007', 'EMP-0070']],
    ['#7', ['EMP-0007']],
    ['0070', ['EMP-0070']],
    ['ada love', ['EMP-0070']],
    ['silva', ['HR-12']],
    ['nobody', []],
  ])('"%s" finds %j', (search, codes) => {
    expect(searchEmployees(people, search).map((item) => item.code)).toEqual(codes);
  });
});
