// Breaks taken between a clock-in and a clock-out, and the break a clock-out deducts. Pure: the
// store (breakStore.ts) keeps the days; these rules only read them.

export interface CompletedBreak {
  id: string;
  type: string;
  start: string;
  end: string;
  minutes: number;
}

export interface BreakDay {
  isOnBreak: boolean;
  activeBreakStart: string | null;
  activeBreakType: string;
  completedBreaks: CompletedBreak[];
  /** When 0 or more, replaces the sum of the completed breaks. */
  manualOverrideMinutes: number | null;
}

export const emptyBreakDay: Readonly<BreakDay> = Object.freeze({
  isOnBreak: false,
  activeBreakStart: null,
  activeBreakType: 'Break',
  completedBreaks: [],
  manualOverrideMinutes: null,
});

/** The key of an employee's day in the break and photo stores. */
export function dayKey(workDate: string, employeeId: string): string {
  return `${workDate}::${employeeId}`;
}

/** The punched breaks of a day: the manual total when set, else the sum of the completed ones. */
export function recordedBreakMinutes(day: Readonly<BreakDay> | undefined): number {
  if (!day) return 0;
  if (typeof day.manualOverrideMinutes === 'number' && day.manualOverrideMinutes >= 0) return day.manualOverrideMinutes;
  return day.completedBreaks.reduce((sum, item) => sum + (Number.isFinite(item.minutes) ? item.minutes : 0), 0);
}

/** Whole seconds of the running break at `at`; 0 without one. */
export function ongoingBreakSeconds(day: Readonly<BreakDay> | undefined, at: number): number {
  if (!day?.isOnBreak || !day.activeBreakStart) return 0;
  const start = Date.parse(day.activeBreakStart);
  if (!Number.isFinite(start)) return 0;
  return Math.max(0, Math.floor((at - start) / 1000));
}

/** Rounded minutes of a break from `start` to `end`, at least 1 (also for unreadable times). */
export function breakLength(start: string | null, end: number): number {
  const from = start ? Date.parse(start) : Number.NaN;
  if (!Number.isFinite(from) || !Number.isFinite(end) || end <= from) return 1;
  return Math.max(1, Math.round((end - from) / 60_000));
}

/** The default break of the register: this device's default unless 0, else the organization's, else 90. */
export function effectiveDefaultBreak(defaultBreakMinutes: number, autoDeductBreakMinutes: unknown): number {
  if (defaultBreakMinutes !== 0) return defaultBreakMinutes;
  if (typeof autoDeductBreakMinutes === 'number' && autoDeductBreakMinutes >= 0) return autoDeductBreakMinutes;
  return 90;
}

/** How a clock-out without punched breaks deducts one. */
export interface DeductionPolicy {
  defaultBreak: number;
  autoApply: boolean;
}

/**
 * The device's default and switch, with the organization's "no auto deduction" (0) turning the
 * automatic deduction off everywhere.
 */
export function deductionPolicy(
  store: { defaultBreakMinutes: number; autoApplyDefault: boolean },
  autoDeductBreakMinutes: unknown,
): DeductionPolicy {
  return { defaultBreak: store.defaultBreakMinutes, autoApply: store.autoApplyDefault && autoDeductBreakMinutes !== 0 };
}

export interface ClockOutBreak {
  day: Readonly<BreakDay> | undefined;
  shiftSeconds: number;
  /** Chosen at the kiosk (0 or more); undefined lets the rules decide. */
  customBreak?: number | undefined;
  existingBreak?: number;
  policy: DeductionPolicy;
  at: number;
}

const fourHours = 14_400;
const twoHours = 7_200;

/** The unpaid break a clock-out deducts: never the whole shift, never negative. */
export function breakForClockOut({ day, shiftSeconds, customBreak, existingBreak = 0, policy, at }: ClockOutBreak): number {
  const cap = Math.max(0, Math.floor(shiftSeconds / 60) - 1);
  if (cap === 0) return 0;
  let recorded = recordedBreakMinutes(day);
  if (day?.isOnBreak) recorded += Math.max(1, breakLength(day.activeBreakStart, at));
  let deduction = 0;
  if (customBreak !== undefined && customBreak >= 0) deduction = customBreak;
  else if (recorded > 0) deduction = recorded;
  else if (existingBreak > 0) deduction = existingBreak;
  else if (policy.autoApply && shiftSeconds >= fourHours) deduction = policy.defaultBreak;
  else if (policy.autoApply && shiftSeconds >= twoHours) deduction = Math.min(30, policy.defaultBreak);
  return Math.min(cap, Math.max(0, Math.round(deduction)));
}
