import { describe, expect, it } from 'vitest';
import type { Employee } from '../../core/snapshot';
import { addressLine, bankAndAccount, payslipEmployee, periodLabel, sampleEmployee, standardAddressLine, taxNumber } from './payslipDetails';

const person = (id: string): Employee => ({ ...sampleEmployee, id, firstName: id });

describe('payslip details', () => {
  it.each([
    ['2026-10', 'October 2026'],
    ['2026-01', 'January 2026'],
    ['2025-12', 'December 2025'],
    ['2026-13', '2026-13'],
    ['October', 'October'],
  ])('period %s reads %s on a clock west of Greenwich', (period, label) => {
    expect(periodLabel(period)).toBe(label);
  });

  it.each([
    [{}, 'Not set'],
    [{ bankName: '  ', bankAccountNumber: '1234567890' }, 'Not set'],
    [{ bankName: 'Ceylon Bank', bankAccountNumber: '' }, 'Ceylon Bank · Not set'],
    [{ bankName: 'Ceylon Bank', bankAccountNumber: '001234567890' }, 'Ceylon Bank · •••• 7890'],
    [{ bankName: 'Ceylon Bank', bankAccountNumber: '789' }, 'Ceylon Bank · 789'],
  ])('bank and account of %j: %s', (profile, text) => {
    expect(bankAndAccount(profile)).toBe(text);
  });

  it.each([
    [{}, 'Not set'],
    [{ nationalId: '' }, 'Not set'],
    [{ nationalId: '199012345678' }, 'NIC / Tax: 199012345678'],
  ])('tax number of %j: %s', (profile, text) => {
    expect(taxNumber(profile)).toBe(text);
  });

  it.each([
    [undefined, standardAddressLine],
    ['   ', standardAddressLine],
    ['42 Galle Road, Colombo 03', '42 Galle Road, Colombo 03'],
  ])('address line for %j', (address, text) => {
    expect(addressLine(address)).toBe(text);
  });

  it.each([
    [[person('a'), person('b')], 'b', 'b'],
    [[person('a'), person('b')], 'gone', 'a'],
    [[person('a'), person('b')], undefined, 'a'],
    [[], 'a', 'demo-1'],
  ])('employees %#, chosen %j: %s', (employees, id, expected) => {
    expect(payslipEmployee(employees, id).id).toBe(expected);
  });
});
