// Small snapshot rows for the overview's tests.
import type { AttendanceRecord, Employee, LeaveRequest } from '../../core/snapshot';

export function employee(id: string, change: Partial<Employee> = {}): Employee {
  return {
    id,
    code: `EMP-${id}`,
    firstName: `First${id}`,
    lastName: `Last${id}`,
    email: `${id}@example.com`,
    phone: '',
    department: 'Operations',
    title: 'Analyst',
    location: 'Head office',
    type: 'Full-time',
    status: 'Active',
    hireDate: '2020-01-15',
    shiftId: null,
    createdAt: '2020-01-15T00:00:00Z',
    ...change,
  };
}

export function attendanceRow(employeeId: string, workDate: string, status = 'On time'): AttendanceRecord {
  return {
    id: `${employeeId}-${workDate}`,
    employeeId,
    workDate,
    clockIn: `${workDate}T03:30:00Z`,
    clockOut: null,
    breakMinutes: 0,
    reason: 'Kiosk punch',
    timezone: 'Asia/Colombo',
    minutes: 0,
    overtime: 0,
    status,
    source: 'kiosk',
    employeeName: employeeId,
    department: 'Operations',
  };
}

export function leave(employeeId: string, status: string, startDate: string, endDate: string, id = `${employeeId}-${startDate}`): LeaveRequest {
  return {
    id,
    employeeId,
    type: 'Annual',
    startDate,
    endDate,
    reason: 'Family trip',
    days: 1,
    status,
    reviewReason: '',
    reviewer: null,
    employeeName: employeeId,
    department: 'Operations',
  };
}
