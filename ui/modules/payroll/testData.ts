// Small workspaces for the payroll, reports and audit screen tests.
import type { Employee, PayrollRun, Snapshot } from '../../core/snapshot';
import { makeSnapshot } from '../../core/testing/snapshot';

export function employee(id: string, change: Partial<Employee> = {}): Employee {
  return {
    id,
    code: `EMP-${id}`,
    firstName: `First${id}`,
    lastName: `Last${id}`,
    email: `${id}@example.com`,
    phone: '',
    department: 'Finance',
    title: 'Analyst',
    location: 'Colombo',
    type: 'Full-time',
    status: 'Active',
    hireDate: '2025-01-01',
    salary: 28_000_000,
    shiftId: null,
    createdAt: '2025-01-01T00:00:00.000Z',
    ...change,
  };
}

export function run(id: string, period: string, change: Partial<PayrollRun> = {}): PayrollRun {
  return {
    id,
    period,
    status: 'Draft',
    employeeCount: 1,
    base: 10_000,
    allowances: 0,
    deductions: 0,
    total: 10_000,
    createdAt: `${period}-01T00:00:00.000Z`,
    ...change,
  };
}

export function workspace(change: Partial<Snapshot> & { role?: string } = {}): Snapshot {
  const { role, ...rest } = change;
  const base = makeSnapshot(role ? { role } : {});
  return { ...base, ...rest };
}
