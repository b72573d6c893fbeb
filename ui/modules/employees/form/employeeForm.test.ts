import { describe, expect, it } from 'vitest';
import type { Shift } from '../../../core/snapshot';
import { makeEmployee } from '../testing/employees';
import {
  checkSubmission,
  hasSectionData,
  newEmployeeValues,
  storedEmployeeValues,
  type EmployeeFormValues,
  type SubmitContext,
} from './employeeForm';

const shifts: Shift[] = [{ id: 'shift-standard', name: 'Standard', start: '09:00', end: '18:00', breakMinutes: 60, color: 'violet' }];
const today = '2026-03-02';
const filled = (change: Partial<EmployeeFormValues> = {}): EmployeeFormValues => ({
  ...newEmployeeValues(today, shifts),
  firstName: 'Ada',
  lastName: 'Perera',
  email: 'ada@acme.lk',
  title: 'Engineer',
  dateOfBirth: '1990-05-01',
  ...change,
});
const adding: SubmitContext = { openedSalary: '0', currency: 'LKR', today, minAge: 18, canWritePay: true };

describe('new employee values', () => {
  it('start on the organization today, the standard shift when it exists, Spouse and bank transfer', () => {
    expect(newEmployeeValues(today, shifts)).toMatchObject({
      department: 'Engineering', location: 'Head office', type: 'Full-time', status: 'Active', hireDate: today,
      salary: '0', shiftId: 'shift-standard', emergencyRelationship: 'Spouse', bankPaymentMethod: 'Bank Transfer',
    });
    expect(newEmployeeValues(today, []).shiftId).toBe('');
  });
});

describe('checkSubmission', () => {
  it.each<[string, Partial<EmployeeFormValues>, Partial<SubmitContext>, object]>([
    ['a salary typed with decimals is sent in minor units', { salary: '120000.50' }, {}, { record: { salary: 12000050 } }],
    ['a blank salary is 0', { salary: ' ' }, {}, { record: { salary: 0 } }],
    ['"No schedule" is sent as null, never ""', { shiftId: '' }, {}, { record: { shiftId: null } }],
    ['too many decimals stops with the amount message', { salary: '12.345' }, {},
      { ok: false, toast: 'Enter a non-negative amount with at most 2 decimal places', tab: 'Job & Role' }],
    ['a JPY salary takes no decimals', { salary: '5000' }, { currency: 'JPY' }, { record: { salary: 5000 } }],
    ['empty required fields show under the fields', { firstName: ' ', email: 'nope' }, {},
      { ok: false, fieldErrors: { firstName: 'This field is required', email: 'Invalid email address' }, tab: 'Job & Role' }],
    ['a new employee needs a birth date', { dateOfBirth: '' }, {},
      { ok: false, toast: 'Date of birth is required. Employee must be at least 18 years old (18+).', tab: 'Personal & ID' }],
    ['an impossible birth date', { dateOfBirth: '2008-02-30' }, {},
      { ok: false, toast: 'Please enter a valid date of birth (must be 18+).', tab: 'Personal & ID' }],
    ['one day short of the minimum age', { dateOfBirth: '2008-03-03' }, {},
      { ok: false, toast: 'Employee must be at least 18 years old to register (currently 17 yrs old).', tab: 'Personal & ID' }],
    ['exactly the minimum age', { dateOfBirth: '2008-03-02' }, {}, { ok: true }],
    ['the workspace minimum applies', { dateOfBirth: '2010-03-02' }, { minAge: 16 }, { ok: true }],
  ])('%s', (_name, change, context, expected) => {
    expect(checkSubmission(filled(change), { ...adding, ...context })).toMatchObject(expected);
  });

  it('sends no salary at all without pay rights, whatever the field holds', () => {
    const result = checkSubmission(filled({ salary: 'not money' }), { ...adding, canWritePay: false });
    expect(result.ok).toBe(true);
    expect(result.ok && result.record).not.toHaveProperty('salary');
  });

  it('keeps the stored salary integer when the field was not touched, and parses it when it was', () => {
    const employee = makeEmployee({ salary: 10050 });
    const opened = storedEmployeeValues(employee, { dateOfBirth: '1990-01-01' }, 'LKR');
    expect(opened.salary).toBe('100.50');
    const context: SubmitContext = { ...adding, employee, openedSalary: opened.salary };
    expect(checkSubmission(opened, context)).toMatchObject({ ok: true, record: { id: employee.id, salary: 10050 } });
    expect(checkSubmission({ ...opened, salary: '100.5' }, context)).toMatchObject({ record: { salary: 10050 } });
    expect(checkSubmission({ ...opened, salary: '200' }, context)).toMatchObject({ record: { salary: 20000 } });
  });

  it('lets an edit go without a birth date, keeps a null shift, and keeps bank fields out for other roles', () => {
    const employee = makeEmployee({ shiftId: null });
    const opened = storedEmployeeValues(employee, { bankName: 'Sampath', bankAccountNumber: '123456' }, 'LKR');
    expect(opened.shiftId).toBe('');
    const result = checkSubmission({ ...opened, bankAccountNumber: '' }, { ...adding, employee, openedSalary: '', canWritePay: false });
    if (!result.ok) throw new Error('refused');
    expect(result.record.shiftId).toBeNull();
    expect(result.record).not.toHaveProperty('salary');
    expect(result.profile).not.toHaveProperty('bankAccountNumber');
    expect(result.profile).not.toHaveProperty('bankName');
    expect(result.profile).toHaveProperty('emergencyRelationship', 'Spouse');
  });

  it('sends every tab\'s fields whatever tab is open', () => {
    const result = checkSubmission(filled({ addressCity: 'Kandy', bankName: 'BOC', emergencyName: 'Ravi', salary: '10' }), adding);
    if (!result.ok) throw new Error('refused');
    expect(result.record).toMatchObject({ firstName: 'Ada', salary: 1000, shiftId: 'shift-standard' });
    expect(result.profile).toMatchObject({ addressCity: 'Kandy', bankName: 'BOC', emergencyName: 'Ravi', dateOfBirth: '1990-05-01' });
  });
});

describe('tab dots', () => {
  it.each([
    ['Personal & ID', { nationalId: 'V1' }, true],
    ['Address', { addressCountry: 'LK' }, true],
    ['Banking', { bankPaymentMethod: 'Cash' }, false],
    ['Emergency', {}, true],
    ['Emergency', { emergencyRelationship: '' }, false],
    ['Job & Role', { firstName: 'Ada' }, false],
  ] as const)('%s with %j has data: %s', (tab, change, expected) => {
    expect(hasSectionData({ ...newEmployeeValues(today, shifts), ...change }, tab)).toBe(expected);
  });
});
