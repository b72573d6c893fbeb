import { z } from 'zod';
import { calendarDate, emailPattern, idText, integer, text, trimmed } from './fields';

// Payload records shared by several methods: the employee record and the settings record.

export const employeeRecord = z.object({
  id: z.string().optional(),
  firstName: idText,
  lastName: idText,
  email: trimmed(0, 200).regex(emailPattern, { message: 'Invalid email address' }),
  phone: trimmed(0, 40).default(''),
  department: idText,
  title: idText,
  location: idText.default('Head office'),
  type: z.enum(['Full-time', 'Part-time', 'Contract', 'Intern']),
  status: z.enum(['Active', 'Onboarding', 'Archived']),
  hireDate: calendarDate,
  salary: integer.min(0).max(1_000_000_000).optional(),
  shiftId: z.string().nullable().optional(),
});

export const leaveTypeRecord = z.object({
  id: trimmed(1, 60),
  name: trimmed(1, 60),
  days: integer.min(0).max(365),
  paid: z.boolean().default(true),
  color: z.enum(['violet', 'blue', 'rose', 'amber', 'emerald', 'cyan']).default('violet'),
});

export const holidayRecord = z.object({
  id: trimmed(1, 60),
  name: trimmed(1, 100),
  date: calendarDate,
  type: z.enum(['Public', 'Mercantile', 'Bank', 'Company']).default('Public'),
});

// The zone the open workspace already has. The service checks zones against its own time-zone
// database, which can know zones this engine does not (America/Ciudad_Juarez in Chromium 102):
// keeping that stored zone must not block every other settings change.
let workspaceZone: string | undefined;

/** Records the zone of the open workspace's settings (none when signed out). */
export function rememberWorkspaceZone(name: string | undefined): void {
  workspaceZone = name;
}

function isTimeZone(name: string): boolean {
  if (name === workspaceZone) return true;
  try {
    new Intl.DateTimeFormat('en', { timeZone: name });
    return true;
  } catch {
    return false;
  }
}

const rate = (min: number, max: number) => z.number().min(min).max(max);
const whole = (min: number, max: number) => integer.min(min).max(max);
const image = text(2_500_000).optional();

/** The organization settings record: the only settings fields the client can change. */
export const settingsRecord = z.object({
  company: idText,
  product: idText,
  currency: z.string().regex(/^[A-Z]{3}$/),
  timezone: z.string().refine(isTimeZone, { message: 'Choose a valid IANA time zone' }),
  language: z.enum(['en', 'si', 'ta']),
  accent: z.enum(['violet', 'blue', 'rose']),
  theme: z.enum(['system', 'light', 'dark']).default('system'),
  leaveDays: whole(0, 365),
  casualLeaveDays: whole(0, 365).default(7),
  sickLeaveDays: whole(0, 365).default(14),
  leaveTypes: z.array(leaveTypeRecord).optional(),
  graceMinutes: whole(0, 120),
  workdays: z.array(whole(0, 6)).min(1).max(7),
  minEmployeeAge: whole(14, 100).default(18),
  organizationSetupComplete: z.boolean().default(false),
  companyLogo: image,
  companyAddress: text(300).optional(),
  signatoryName: text(120).default(''),
  signatoryTitle: text(120).default(''),
  companyRegistrationNo: text(80).default(''),
  companyTaxId: text(80).default(''),
  companyEmail: text(120).default(''),
  companyPhone: text(40).default(''),
  companyWebsite: text(150).default(''),
  companySignature: image,
  companySeal: image,
  epfEmployeeRate: rate(0, 100).default(8),
  epfEmployerRate: rate(0, 100).default(12),
  etfEmployerRate: rate(0, 100).default(3),
  overtimeNormalRate: rate(1, 5).default(1.5),
  overtimeHolidayRate: rate(1, 5).default(2),
  standardDailyHours: rate(1, 24).default(8),
  payCutoffDay: whole(1, 31).default(25),
  payFrequency: z.enum(['monthly', 'biweekly', 'weekly']).default('monthly'),
  autoClockOut: z.boolean().default(true),
  autoClockOutTime: z.string().default('23:59'),
  halfDayThresholdHours: rate(1, 12).default(4),
  autoDeductBreakMinutes: whole(0, 180).default(60),
  autoDeductBreakThresholdHours: rate(0, 24).default(6),
  kioskStationName: text(100).default('Main Office Kiosk'),
  kioskTimeoutSeconds: whole(5, 300).default(30),
  employeeCodePrefix: trimmed(1, 10).default('EMP'),
  employeeCodeDigits: whole(3, 6).default(4),
  probationMonths: whole(0, 24).default(3),
  requireNicOnboarding: z.boolean().default(false),
  requireEmergencyContact: z.boolean().default(false),
  requireBankOnboarding: z.boolean().default(false),
  holidays: z.array(holidayRecord).optional(),
  inactivityLockMinutes: whole(0, 180).default(15),
});
