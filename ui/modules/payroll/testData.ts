// Small workspaces for the payroll, reports and audit screen tests.
import type { Employee, PayrollRun, Snapshot } from '../../core/snapshot';
import { makeEmployee, makeSnapshot } from '../../core/testing/snapshot';

/** An active employee on the worked example's salary, 280,000.00 a month in LKR. */
export function employee(id: string, change: Partial<Employee> = {}): Employee {
  return makeEmployee(id, { department: 'Finance', salary: 28_000_000, ...change });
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
