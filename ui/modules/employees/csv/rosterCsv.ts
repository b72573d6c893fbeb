import { buildCsv } from '../../../core/files/csv';
import type { ProfileMap } from '../../../core/stores/profileStore';
import type { Employee } from '../../../core/snapshot';
import { salaryCell } from './salaryCells';

export const rosterHeaders = [
  'Employee ID',
  'First Name',
  'Last Name',
  'Work Email',
  'Phone',
  'Department',
  'Job Title',
  'Employment Type',
  'Status',
  'Hire Date',
  'Monthly Salary',
  'National ID / NIC',
  'Bank Name',
  'Bank Account Number',
  'Residential Address',
  'Emergency Contact',
  'Emergency Phone',
] as const;

export interface RosterOptions {
  currency: string;
  /** Whether account numbers may leave the program (payroll administrators only). */
  withAccountNumbers: boolean;
}

/** The roster CSV of `employees` in their order, with the profile columns. */
export function rosterCsv(employees: readonly Employee[], profiles: ProfileMap, options: RosterOptions): string {
  const rows = employees.map((employee) => {
    const profile = profiles[employee.id] ?? {};
    const street = profile.addressStreet ?? '';
    const contact = profile.emergencyName ?? '';
    return [
      employee.code,
      employee.firstName,
      employee.lastName,
      employee.email,
      employee.phone ?? '',
      employee.department,
      employee.title,
      employee.type,
      employee.status,
      employee.hireDate,
      salaryCell(employee.salary, options.currency),
      profile.nationalId ?? '',
      profile.bankName ?? '',
      options.withAccountNumbers ? (profile.bankAccountNumber ?? '') : '',
      street ? `${street}, ${profile.addressCity ?? ''}` : '',
      contact ? `${contact} (${profile.emergencyRelationship ?? ''})` : '',
      profile.emergencyPhone ?? '',
    ];
  });
  return buildCsv(rosterHeaders, rows);
}

/** "nuvelo-employees-2026-03-02.csv" for the organization's today. */
export function rosterFileName(today: string): string {
  return `nuvelo-employees-${today}.csv`;
}

export const templateFileName = 'nuvelo_employees_template.csv';

const templateHeaders = [
  'First Name',
  'Last Name',
  'Work Email',
  'Phone',
  'Department',
  'Job Title',
  'Employment Type',
  'Monthly Salary',
  'Hire Date (YYYY-MM-DD)',
  'National ID / NIC',
  'Street Address',
  'Bank Name',
  'Bank Account Number',
] as const;

const templateRows = [
  ['Nimal', 'Fernando', 'nimal.fernando@example.com', '+94 77 123 4567', 'Engineering', 'Software Engineer', 'Full-time',
    '185000', '2026-01-05', '199012345678', '42 Galle Road, Colombo 03', 'Commercial Bank', '8001234567'],
  ['Tharushi', 'Silva', 'tharushi.silva@example.com', '+94 71 765 4321', 'People & Culture', 'HR Generalist', 'Full-time',
    '145000', '2026-02-02', '199587654321', '7 Temple Lane, Kandy', 'Sampath Bank', '1029384756'],
] as const;

/** The import template: its headers and two filled sample rows. */
export function importTemplateCsv(): string {
  return buildCsv(templateHeaders, templateRows);
}
