// Small snapshot rows for the overview's tests.
import type { AttendanceRecord, LeaveRequest } from '../../core/snapshot';

export { makeEmployee as employee } from '../../core/testing/snapshot';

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
