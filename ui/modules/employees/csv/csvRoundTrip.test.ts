import { describe, expect, it } from 'vitest';
import { parseCsv } from '../../../core/files/csv';
import { makeEmployee } from '../testing/employees';
import { importRows, type ImportContext } from './importRows';
import { importTemplateCsv, rosterCsv, rosterHeaders } from './rosterCsv';

const context: ImportContext = { currency: 'LKR', today: '2026-03-02', withSalary: true, existing: [] };

function rowsOf(text: string, change: Partial<ImportContext> = {}) {
  return importRows(parseCsv(text), { ...context, ...change });
}

describe('roster export', () => {
  const ada = makeEmployee({ id: 'a', code: 'EMP-0001', firstName: '=SUM(A1)', lastName: 'Perera', email: 'ada@acme.lk', salary: 12000050 });
  const ben = makeEmployee({ id: 'b', code: 'EMP-0002', firstName: 'Ben', lastName: 'Silva', email: 'ben@acme.lk' });
  const profiles = {
    a: { nationalId: '199012345678', bankName: 'Sampath', bankAccountNumber: '1029384756', addressStreet: '12 Main St', addressCity: 'Kandy', emergencyName: 'Ravi', emergencyRelationship: 'Spouse', emergencyPhone: '0771234567' },
    b: { addressStreet: '', emergencyName: '' },
  };

  it.each([
    ['a payroll administrator', true, ['120000.50', '1029384756'], ['0.00', '']],
    ['a role without pay or accounts', false, ['120000.50', ''], ['0.00', '']],
  ])('as %s writes the salary the snapshot has and account numbers only when allowed', (_who, withAccountNumbers, first, second) => {
    const employees = withAccountNumbers ? [ada, { ...ben, salary: 0 }] : [ada, ben];
    const [header, ...lines] = rosterCsv(employees, profiles, { currency: 'LKR', withAccountNumbers }).split('\r\n');
    expect(header).toBe(`\uFEFF${rosterHeaders.map((name) => `"${name}"`).join(',')}`);
    const cells = lines.map((line) => line.slice(1, -1).split('","'));
    expect([cells[0]?.[10], cells[0]?.[13]]).toEqual(first);
    expect([cells[1]?.[10], cells[1]?.[13]]).toEqual(withAccountNumbers ? second : ['', '']);
    expect(cells[0]?.[1]).toBe("'=SUM(A1)");
    expect(cells[0]?.slice(14)).toEqual(['12 Main St, Kandy', 'Ravi (Spouse)', '0771234567']);
    expect(cells[1]?.slice(14)).toEqual(['', '', '']);
  });

  it('reads back through the import as the same people with national id, street and salary', () => {
    const text = rosterCsv([ada], profiles, { currency: 'LKR', withAccountNumbers: true });
    const [row] = rowsOf(text);
    expect(row?.errors).toEqual([]);
    expect(row?.employee).toMatchObject({ firstName: '=SUM(A1)', lastName: 'Perera', email: 'ada@acme.lk', salary: 12000050, hireDate: '2026-03-05' });
    expect(row?.profile).toMatchObject({ nationalId: '199012345678', addressStreet: '12 Main St, Kandy', bankAccountNumber: '1029384756' });
  });
});

describe('import rows', () => {
  it('reads the unchanged template: both people with national id and street, monthly salary', () => {
    const rows = rowsOf(importTemplateCsv());
    expect(rows.map((row) => row.errors)).toEqual([[], []]);
    expect(rows[0]?.employee).toMatchObject({ firstName: 'Nimal', salary: 18500000, hireDate: '2026-01-05', type: 'Full-time' });
    expect(rows[0]?.profile).toMatchObject({ nationalId: '199012345678', addressStreet: '42 Galle Road, Colombo 03', bankAccountName: 'Nimal Fernando', emergencyRelationship: 'Spouse', addressPostalCode: '' });
  });

  it.each([
    ['semicolons, a "Work Email" header and aliases',
      'Full Name;Work Email;Dept;Position;Employment Type;NIC\nAda  King Lovelace;Ada@X.com ;;;part-time;V123',
      { firstName: 'Ada', lastName: 'King Lovelace', email: 'ada@x.com', department: 'General', title: 'Staff', type: 'Part-time', location: 'Head office', status: 'Active', hireDate: '2026-03-02' },
      { nationalId: 'V123' }, []],
    ['a one-word name used twice and a national id / passport header',
      'Name,Email,National ID / Passport,Annual Salary\nCher,cher@x.com,N1,"1,200,000.50"',
      { firstName: 'Cher', lastName: 'Cher', salary: 120000050 }, { nationalId: 'N1' }, []],
    ['a decimal comma in a semicolon file is a row error, not a misread',
      'First Name;Last Name;Email;Monthly Salary\nAda;Perera;ada@x.com;1.200.000,50',
      { firstName: 'Ada' }, null, ['Invalid salary amount']],
    ['a spreadsheet-rewritten date is a row error, not today',
      'First Name,Last Name,Email,Hire Date\nAda,Perera,ada@x.com,3/5/2024',
      { hireDate: '3/5/2024' }, null, ['Invalid hire date (use YYYY-MM-DD)']],
    ['an impossible date is a row error',
      'First Name,Last Name,Email,Start Date\nAda,Perera,ada@x.com,2026-02-30',
      {}, null, ['Invalid hire date (use YYYY-MM-DD)']],
    ['missing names and a malformed address collect every message',
      'First Name,Last Name,Email\n,,not-an-email',
      {}, null, ['First name is required', 'Last name is required', 'Invalid email format']],
    ['an address the request would refuse is refused in the preview',
      'First Name,Last Name,Email\nAda,Perera,ada@x.c',
      {}, null, ['email: Invalid email address']],
    ['a title too long for the request is refused in the preview',
      `First Name,Last Name,Email,Title\nAda,Perera,ada@x.com,${'T'.repeat(121)}`,
      {}, null, ['title: Too big: expected string to have <=120 characters']],
  ])('%s', (_name, text, employee, profile, errors) => {
    const [row] = rowsOf(text);
    expect(row?.employee).toMatchObject(employee);
    if (profile) expect(row?.profile).toMatchObject(profile);
    else expect(row?.profile).toBeNull();
    expect(row?.errors).toEqual(errors);
  });

  it('marks a second row with the same address and an address already in the workspace', () => {
    const rows = rowsOf('First Name,Last Name,Email\nA,One,dup@x.com\nB,Two,DUP@x.com\nC,Three,taken@x.com', {
      existing: [makeEmployee({ email: 'Taken@X.com' })],
    });
    expect(rows.map((row) => row.errors)).toEqual([[], ['Duplicate email in CSV'], ['Email already exists']]);
  });

  it('ignores the salary column for roles that may not set pay, and reads 5000 yen as 5000', () => {
    const text = 'First Name,Last Name,Email,Salary\nAda,Perera,ada@x.com,5000';
    expect(rowsOf(text, { withSalary: false })[0]?.employee.salary).toBeUndefined();
    expect(rowsOf(text, { currency: 'JPY' })[0]?.employee.salary).toBe(5000);
    expect(rowsOf(text.replace('5000', 'nonsense'), { withSalary: false })[0]?.errors).toEqual([]);
  });
});
