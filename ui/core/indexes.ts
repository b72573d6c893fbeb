/*
 * Indexes over the snapshot's lists, built once per list and shared by every screen.
 *
 * A reply that leaves a list unchanged hands the page the very same array (the host's deltas
 * reuse unchanged members), so an index kept per array survives every snapshot that does not
 * touch its list: an attendance change does not rebuild the employee index, and a screen never
 * scans the whole attendance for each row, day or keystroke.
 */
import type { AttendanceRecord, Employee, LeaveRequest } from './snapshot';

const built = new WeakMap<object, Map<string, unknown>>();

/** `build()` once per `list` and `name`; later calls with the same array return the same value. */
export function indexOf<T>(list: object, name: string, build: () => T): T {
  let byName = built.get(list);
  if (!byName) {
    byName = new Map();
    built.set(list, byName);
  }
  if (!byName.has(name)) byName.set(name, build());
  return byName.get(name) as T;
}

function groupBy<T>(items: readonly T[], key: (item: T) => string): ReadonlyMap<string, readonly T[]> {
  const groups = new Map<string, T[]>();
  for (const item of items) {
    const value = key(item);
    const group = groups.get(value);
    if (group) group.push(item);
    else groups.set(value, [item]);
  }
  return groups;
}

export function employeesById(employees: readonly Employee[]): ReadonlyMap<string, Employee> {
  return indexOf(employees, 'byId', () => new Map(employees.map((employee) => [employee.id, employee])));
}

/** Employees by exact employee code (codes are unique). */
export function employeesByCode(employees: readonly Employee[]): ReadonlyMap<string, Employee> {
  return indexOf(employees, 'byCode', () => new Map(employees.map((employee) => [employee.code, employee])));
}

export function attendanceByDate(attendance: readonly AttendanceRecord[]): ReadonlyMap<string, readonly AttendanceRecord[]> {
  return indexOf(attendance, 'byDate', () => groupBy(attendance, (record) => record.workDate));
}

export function attendanceByEmployee(
  attendance: readonly AttendanceRecord[],
): ReadonlyMap<string, readonly AttendanceRecord[]> {
  return indexOf(attendance, 'byEmployee', () => groupBy(attendance, (record) => record.employeeId));
}

export function leavesByEmployee(leaves: readonly LeaveRequest[]): ReadonlyMap<string, readonly LeaveRequest[]> {
  return indexOf(leaves, 'byEmployee', () => groupBy(leaves, (leave) => leave.employeeId));
}

export function leavesByStatus(leaves: readonly LeaveRequest[]): ReadonlyMap<string, readonly LeaveRequest[]> {
  return indexOf(leaves, 'byStatus', () => groupBy(leaves, (leave) => leave.status));
}
