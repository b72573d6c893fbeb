// The onboarding checklists of new hires and their promotion to Active.
import { hasPermission } from '../../core/permissions';
import type { RequestInput } from '../../core/request/schemas';
import type { Employee } from '../../core/snapshot';
import { defaultOnboardingTasks, isOnboardingRecord, type OnboardingRecord } from '../../core/stores/moduleRecords';

export interface Checklist {
  employee: Employee;
  record: OnboardingRecord;
}

/** A new record for `employee` with the default checklist, nothing done. */
export function freshOnboardingRecord(employee: Employee): OnboardingRecord {
  return {
    id: `onboarding-${employee.id}`,
    employeeId: employee.id,
    employeeName: `${employee.firstName} ${employee.lastName}`,
    department: employee.department,
    role: employee.title,
    joinedDate: employee.hireDate,
    avatarSeed: employee.firstName,
    tasks: defaultOnboardingTasks.map((task) => ({ ...task })),
  };
}

/**
 * One checklist per employee in status Onboarding, in snapshot order: the stored record of that
 * employee (by employee id, or by its "onboarding-" id) when it is readable, else a fresh one.
 */
export function onboardingChecklists(employees: readonly Employee[], stored: readonly unknown[]): Checklist[] {
  const hires = employees.filter((employee) => employee.status === 'Onboarding');
  if (hires.length === 0) return [];
  const readable = stored.filter(isOnboardingRecord);
  return hires.map((employee) => {
    const record = readable.find(
      (item) => item.employeeId === employee.id || item.id === `onboarding-${employee.id}`,
    );
    return { employee, record: record ?? freshOnboardingRecord(employee) };
  });
}

/** Percent of the tasks done, rounded; 0 for an empty checklist. */
export function checklistProgress(record: OnboardingRecord): number {
  if (record.tasks.length === 0) return 0;
  const done = record.tasks.filter((task) => task.done).length;
  return Math.round((done / record.tasks.length) * 100);
}

/**
 * The `saveEmployee` payload that makes `employee` Active: the complete current record, shift
 * included (an update without it would clear the shift). The salary goes along only for a role
 * that may change pay; without it the service keeps the stored salary.
 */
export function promotionPayload(employee: Employee, role: string): RequestInput<'saveEmployee'> {
  const payload: RequestInput<'saveEmployee'> = {
    id: employee.id,
    firstName: employee.firstName,
    lastName: employee.lastName,
    email: employee.email,
    phone: employee.phone ?? '',
    department: employee.department,
    title: employee.title,
    location: employee.location,
    type: employee.type as RequestInput<'saveEmployee'>['type'],
    hireDate: employee.hireDate,
    shiftId: employee.shiftId ?? null,
    status: 'Active',
  };
  if (typeof employee.salary === 'number' && hasPermission(role, 'payroll.write')) payload.salary = employee.salary;
  return payload;
}
