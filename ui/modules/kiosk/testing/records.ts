import type { AttendanceRecord, Employee } from '../../../core/snapshot';

export function employee(code: string, change: Partial<Employee> = {}): Employee {
  return {
    id: `id-${code}`, code, firstName: `First${code.slice(-1)}`, lastName: 'Last', email: '', phone: '', department: 'Ops',
    title: 'Clerk', location: '', type: 'Full-time', status: 'Active', hireDate: '2025-01-01', shiftId: null, createdAt: '',
    ...change,
  };
}

export function record(employeeId: string, workDate: string, clockIn: string, clockOut: string | null, change: Partial<AttendanceRecord> = {}): AttendanceRecord {
  return {
    id: `${employeeId}-${workDate}`, employeeId, workDate, clockIn, clockOut, breakMinutes: 0, reason: 'x', timezone: 'UTC',
    minutes: 0, overtime: 0, status: clockOut ? 'On time' : 'Clocked in', source: 'Manual', employeeName: 'N', department: 'Ops',
    ...change,
  };
}
