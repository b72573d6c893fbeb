/*
 * The record the common settings save sends. The service rebuilds the settings document from
 * its defaults and the payload, so every save must carry the whole current record: a member
 * left out would silently return to its default (the logo, the leave types, even the finished
 * organization set-up). The record therefore starts from the stored settings; the form's texts
 * and the working state are laid over it member by member.
 */
import type { RequestInput } from '../../core/request/schemas';
import type { Settings } from '../../core/snapshot';
import type { LeaveTypeRecord, SettingsWorkingState } from './settingsTab';

/** The fields of a submitted settings form. */
export interface SettingsFormTexts {
  /** Every named field as text; the last value of a repeated name wins. */
  values: Readonly<Record<string, string>>;
  /** All checked working-day boxes (name `workdays`). */
  workdays: readonly string[];
}

export function readSettingsForm(form: HTMLFormElement): SettingsFormTexts {
  const data = new FormData(form);
  const values: Record<string, string> = {};
  data.forEach((value, name) => {
    if (typeof value === 'string') values[name] = value;
  });
  const workdays = data.getAll('workdays').filter((value): value is string => typeof value === 'string');
  return { values, workdays };
}

const trimmedTexts = [
  'company',
  'product',
  'currency',
  'timezone',
  'companyAddress',
  'signatoryName',
  'signatoryTitle',
  'companyRegistrationNo',
  'companyTaxId',
  'companyEmail',
  'companyPhone',
  'companyWebsite',
] as const;

const textDefaults = { kioskStationName: 'Main Office Kiosk', employeeCodePrefix: 'EMP' } as const;

const choiceDefaults = { language: 'en', accent: 'violet', theme: 'system', payFrequency: 'monthly' } as const;

export const numberDefaults = {
  epfEmployeeRate: 8,
  epfEmployerRate: 12,
  etfEmployerRate: 3,
  overtimeNormalRate: 1.5,
  overtimeHolidayRate: 2,
  standardDailyHours: 8,
  payCutoffDay: 25,
  halfDayThresholdHours: 4,
  autoDeductBreakMinutes: 60,
  autoDeductBreakThresholdHours: 6,
  kioskTimeoutSeconds: 30,
  employeeCodeDigits: 4,
  probationMonths: 3,
  graceMinutes: 10,
  minEmployeeAge: 18,
  inactivityLockMinutes: 15,
} as const;

const allowanceDefaults = { Annual: ['leaveDays', 21], Casual: ['casualLeaveDays', 7], Sick: ['sickLeaveDays', 14] } as const;

/** A form number: absent when the text is empty or not a number (never 0 by accident). */
export function formNumber(text: string | undefined): number | undefined {
  if (text === undefined || text.trim() === '') return undefined;
  const value = Number(text);
  return Number.isFinite(value) ? value : undefined;
}

function storedNumber(value: unknown): number | undefined {
  return typeof value === 'number' && Number.isFinite(value) ? value : undefined;
}

function storedText(value: unknown): string | undefined {
  return typeof value === 'string' ? value : undefined;
}

function leaveTypeDays(types: readonly LeaveTypeRecord[], id: string): number | undefined {
  return types.find((type) => type.id === id || type.name === id)?.days;
}

/** The full settings record of a save: stored settings, then the form, then the working state. */
export function buildSettingsRecord(
  current: Settings,
  form: SettingsFormTexts | null,
  working: SettingsWorkingState,
): RequestInput<'settings'> {
  const stored: Readonly<Record<string, unknown>> = current;
  const values = form?.values ?? {};
  const record: Record<string, unknown> = { ...current };

  for (const key of trimmedTexts) record[key] = (values[key] ?? storedText(stored[key]) ?? '').trim();
  for (const [key, fallback] of Object.entries(textDefaults)) {
    record[key] = (values[key] ?? storedText(stored[key]) ?? '').trim() || fallback;
  }
  record.autoClockOutTime = values.autoClockOutTime || storedText(stored.autoClockOutTime) || '23:59';

  for (const [key, fallback] of Object.entries(choiceDefaults)) {
    const chosen = values[key];
    record[key] = chosen ? chosen : (stored[key] ?? fallback);
  }

  for (const [key, fallback] of Object.entries(numberDefaults)) {
    record[key] = formNumber(values[key]) ?? storedNumber(stored[key]) ?? fallback;
  }

  // The break minutes live in the working state, so an edit survives a save from another tab.
  record.autoDeductBreakMinutes = formNumber(values.autoDeductBreakMinutes) ?? working.breakMinutes;
  record.companyLogo = working.companyLogo;
  record.companySignature = working.companySignature;
  record.companySeal = working.companySeal;
  record.autoClockOut = working.autoClockOut;
  record.requireNicOnboarding = working.requireNicOnboarding;
  record.requireEmergencyContact = working.requireEmergencyContact;
  record.requireBankOnboarding = working.requireBankOnboarding;
  record.leaveTypes = working.leaveTypes;
  record.holidays = working.holidays;

  for (const [id, [key, fallback]] of Object.entries(allowanceDefaults)) {
    record[key] =
      leaveTypeDays(working.leaveTypes, id) ?? formNumber(values[key]) ?? storedNumber(stored[key]) ?? fallback;
  }

  const workdays = (form?.workdays ?? []).map(Number).filter((day) => Number.isInteger(day));
  if (workdays.length > 0) record.workdays = workdays;

  return record as RequestInput<'settings'>;
}
