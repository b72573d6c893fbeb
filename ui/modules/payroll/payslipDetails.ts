// Who and what a payslip is about, and the texts of its header and employee grid.
import { maskAccount } from '../../core/maskAccount';
import type { Employee } from '../../core/snapshot';
import type { EmployeeProfile } from '../../core/stores/profileStore';

/** Shown when the workspace has no employees yet; its sheet carries a "SAMPLE" mark. */
export const sampleEmployee: Readonly<Employee> = Object.freeze({
  id: 'demo-1',
  code: 'EMP-0001',
  firstName: 'Tharindi',
  lastName: 'Senanayake',
  email: '',
  phone: '',
  department: 'Management',
  title: 'Chief Executive Officer',
  location: '',
  type: 'Full-time',
  status: 'Active',
  hireDate: '',
  salary: 45_000_000,
  shiftId: null,
  createdAt: '',
});

export const standardAddressLine = 'Vavorer Ededizedud Orad, Level 14 · Sri Lanka';
export const notSet = 'Not set';

/** The chosen employee when the snapshot has it, else its first employee, else the sample. */
export function payslipEmployee(employees: readonly Employee[], id: string | undefined): Readonly<Employee> {
  return (id ? employees.find((employee) => employee.id === id) : undefined) ?? employees[0] ?? sampleEmployee;
}

/** "October 2026" for "2026-10": the month's first day at noon on the local clock, never UTC. */
export function periodLabel(period: string): string {
  const match = /^(\d{4})-(0[1-9]|1[0-2])$/.exec(period);
  if (!match) return period;
  const month = new Date(Number(match[1]), Number(match[2]) - 1, 1, 12);
  return new Intl.DateTimeFormat('en', { month: 'long', year: 'numeric' }).format(month);
}

export function paymentDateLine(period: string): string {
  return `Payment Date: ${period}-28 · Direct Bank Transfer`;
}

/** The bank and masked account of the profile; nothing invented when they are not on record. */
export function bankAndAccount(profile: Readonly<EmployeeProfile>): string {
  const bank = profile.bankName?.trim();
  if (!bank) return notSet;
  const number = profile.bankAccountNumber?.trim();
  return `${bank} · ${number ? maskAccount(number) : notSet}`;
}

export function taxNumber(profile: Readonly<EmployeeProfile>): string {
  const nationalId = profile.nationalId?.trim();
  return nationalId ? `NIC / Tax: ${nationalId}` : notSet;
}

export function addressLine(companyAddress: unknown): string {
  return typeof companyAddress === 'string' && companyAddress.trim() ? companyAddress.trim() : standardAddressLine;
}

export function payslipTitle(company: string, employee: Readonly<Employee>, period: string): string {
  return `${company} - Payslip - ${employee.firstName} ${employee.lastName} (${period})`;
}
