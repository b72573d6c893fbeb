import type { Role } from './request/fields';
import type { RequestPayload } from './request/schemas';

// The workspace snapshot as the service sends it. Row objects carry their table's columns.

export interface SessionUser {
  id: string;
  name: string;
  email: string;
  role: Role | string;
  isPrimary: boolean;
}

export interface Employee {
  id: string;
  code: string;
  firstName: string;
  lastName: string;
  email: string;
  phone: string;
  department: string;
  title: string;
  location: string;
  type: string;
  status: string;
  hireDate: string;
  /** Absent for roles without `payroll.read`. */
  salary?: number;
  shiftId: string | null;
  createdAt: string;
}

export interface AttendanceRecord {
  id: string;
  employeeId: string;
  workDate: string;
  clockIn: string;
  clockOut: string | null;
  breakMinutes: number;
  reason: string;
  timezone: string;
  minutes: number;
  overtime: number;
  status: string;
  source: string;
  employeeName: string;
  department: string;
}

export interface LeaveRequest {
  id: string;
  employeeId: string;
  type: string;
  startDate: string;
  endDate: string;
  reason: string;
  days: number;
  status: string;
  reviewReason: string;
  reviewer: string | null;
  employeeName: string;
  department: string;
}

export interface Shift {
  id: string;
  name: string;
  start: string;
  end: string;
  breakMinutes: number;
  color: string;
}

export interface PayrollRun {
  id: string;
  period: string;
  status: string;
  employeeCount: number;
  base: number;
  allowances: number;
  deductions: number;
  total: number;
  createdAt: string;
}

export interface AuditEntry {
  id: number;
  action: string;
  detail: string;
  actor: string;
  createdAt: string;
}

/** The normalized settings document; the members the client can send plus what the service keeps. */
export type Settings = RequestPayload<'settings'> & Record<string, unknown>;

export interface Snapshot {
  user: SessionUser;
  sessionToken?: string | null;
  demo: boolean;
  today: string;
  settings: Settings;
  employees: Employee[];
  attendance: AttendanceRecord[];
  leaves: LeaveRequest[];
  shifts: Shift[];
  payroll: PayrollRun[];
  audit: AuditEntry[];
  users: SessionUser[];
  store: Record<string, string>;
}

export interface BootInfo {
  initialized: boolean;
  version: string;
}
