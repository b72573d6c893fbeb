import { z } from 'zod';
import { calendarDate, clockTime, email, idText, instant, integer, roles, text, trimmed, units } from './fields';
import { employeeRecord, settingsRecord } from './records';

// One payload schema per `hr_request` method. Objects strip members they do not list, fill
// defaults and send trimmed fields trimmed: the parsed value is exactly what goes to the host.

const empty = z.object({});
const password = units(1, 128);
const channel = z.object({ channel: z.enum(['stable', 'beta']).default('stable') });
const millisecondsPerDay = 86_400_000;

const leaveRequest = z
  .object({
    employeeId: idText,
    type: trimmed(1, 60),
    startDate: calendarDate,
    endDate: calendarDate,
    reason: trimmed(3, 500),
  })
  .superRefine(
    (leave, ctx) => {
    if (leave.endDate < leave.startDate) {
      ctx.addIssue({ code: 'custom', path: ['endDate'], message: 'End date must follow start date' });
      return;
    }
    const span = (Date.parse(leave.endDate) - Date.parse(leave.startDate)) / millisecondsPerDay;
    if (!(span < 366)) {
      ctx.addIssue({ code: 'custom', path: ['endDate'], message: 'Requests cannot exceed one year' });
    }
    },
    // The record rules apply only to a record whose fields passed.
    { when: (payload) => payload.issues.length === 0 },
  );

export const windowActions = [
  'minimize',
  'maximize',
  'close',
  'drag',
  'enter_workspace',
  'show',
  'close_splashscreen',
  'open_kiosk',
  'close_kiosk',
] as const;
export type WindowAction = (typeof windowActions)[number];

export const requestSchemas = {
  boot: empty,
  demo: empty,
  snapshot: empty,
  signup: z.object({ name: idText, email, password, company: idText }),
  login: z.object({ email, password, remember: z.boolean().optional() }),
  resumeSession: z.object({ token: units(1, 255) }),
  logout: z.object({ token: text(255).optional() }),
  saveEmployee: employeeRecord,
  archiveEmployee: z.object({ id: idText }),
  attendance: z.object({
    employeeId: idText,
    workDate: calendarDate,
    clockIn: instant,
    clockOut: instant.nullable(),
    breakMinutes: integer.min(0).max(1440),
    reason: trimmed(3, 500),
  }),
  requestLeave: leaveRequest,
  reviewLeave: z.object({
    id: idText,
    status: z.enum(['Approved', 'Rejected']),
    reason: trimmed(0, 500),
  }),
  saveShift: z.object({
    name: idText,
    start: clockTime,
    end: clockTime,
    breakMinutes: integer.min(0).max(480),
    color: z.enum(['violet', 'blue', 'rose', 'green']),
  }),
  settings: settingsRecord,
  payroll: z.object({
    period: z.string().regex(/^\d{4}-(0[1-9]|1[0-2])$/, { message: 'Invalid period: use YYYY-MM' }),
    allowances: integer.min(0).max(1_000_000_000),
    deductions: integer.min(0).max(1_000_000_000),
  }),
  lockPayroll: z.object({ id: idText }),
  createUser: z.object({ name: idText, email, password, role: z.enum(roles) }),
  updateUser: z.object({
    id: idText,
    name: idText,
    email,
    role: z.enum(roles),
    password: password.optional(),
  }),
  deleteUser: z.object({ id: idText }),
  changeOwnPassword: z.object({
    currentPassword: password.optional(),
    newPassword: units(6, 128),
  }),
  export: z.object({
    type: z.enum(['employees', 'attendance', 'leave', 'payroll', 'audit']),
    date: calendarDate.optional(),
    department: text(120).optional(),
  }),
  backup: empty,
  restore: empty,
  saveStore: z.object({ key: trimmed(1, 100), data: text(10_000_000) }),
  saveFile: z.object({
    filename: units(1, 255),
    bytes: z.array(integer.min(0).max(255)),
    filterName: text(100).optional(),
    filterExtension: text(20).optional(),
  }),
  pickTextFile: z.object({
    title: text(100).optional(),
    filterName: text(100).optional(),
    filterExtensions: z.array(text(20)).max(10).optional(),
  }),
  checkForUpdates: channel,
  installUpdate: channel,
  restartApp: empty,
  window: z.object({ action: z.enum(windowActions) }),
} as const;

export type RequestSchemas = typeof requestSchemas;
export type Method = keyof RequestSchemas;
/** What a caller passes (defaults may be left out). */
export type RequestInput<M extends Method> = z.input<RequestSchemas[M]>;
/** What is sent to the host after validation. */
export type RequestPayload<M extends Method> = z.output<RequestSchemas[M]>;
