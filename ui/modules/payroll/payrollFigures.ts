import { indexOf } from '../../core/indexes';
import { sumMinorUnits } from '../../core/money';
import type { Employee, PayrollRun } from '../../core/snapshot';

/** The monthly salaries of the active employees, in minor units (an absent salary counts 0). */
export function activeMonthlyBase(employees: readonly Employee[]): number {
  return indexOf(employees, 'activeMonthlyBase', () =>
    sumMinorUnits(employees.filter((employee) => employee.status === 'Active').map((employee) => employee.salary ?? 0)),
  );
}

export function draftCount(runs: readonly PayrollRun[]): number {
  return indexOf(runs, 'draftCount', () => runs.filter((run) => run.status === 'Draft').length);
}
