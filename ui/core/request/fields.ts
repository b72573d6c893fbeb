import { z } from 'zod';

// Shared field rules of the request payloads. Lengths are JavaScript string lengths (UTF-16
// code units), which is what zod's min/max count.

const datePattern = /^\d{4}-\d{2}-\d{2}$/;
const instantPattern = /^(\d{4}-\d{2}-\d{2})T([01]\d|2[0-3]):[0-5]\d:[0-5]\d(\.\d+)?Z$/;

export const emailPattern =
  /^(?:[A-Za-z0-9_'+\-]+\.)*[A-Za-z0-9_'+\-]*[A-Za-z0-9_+-]@(?:[A-Za-z0-9][A-Za-z0-9\-]*\.)+[A-Za-z]{2,}$/;

/** True when `text` (YYYY-MM-DD) names a real date of the proleptic Gregorian calendar. */
export function isCalendarDate(text: string): boolean {
  if (!datePattern.test(text)) return false;
  const time = Date.parse(`${text}T00:00:00Z`);
  return Number.isFinite(time) && new Date(time).toISOString().slice(0, 10) === text;
}

export function isInstant(text: string): boolean {
  const match = instantPattern.exec(text);
  return match !== null && isCalendarDate(match[1] ?? '');
}

/**
 * Text of `min` to `max` UTF-16 code units. zod's own min/max count code points, which would let
 * astral characters past the limits the service and the database columns are sized for.
 */
export function units(min: number, max: number, options: { trim?: boolean } = {}) {
  const base = options.trim ? z.string().trim() : z.string();
  return base.superRefine((value, ctx) => {
    if (value.length < min) {
      ctx.addIssue({ code: 'too_small', origin: 'string', minimum: min, inclusive: true, input: value,
        message: `Too small: expected string to have >=${min} characters` });
    } else if (value.length > max) {
      ctx.addIssue({ code: 'too_big', origin: 'string', maximum: max, inclusive: true, input: value,
        message: `Too big: expected string to have <=${max} characters` });
    }
  });
}

export const trimmed = (min: number, max: number) => units(min, max, { trim: true });
export const text = (max: number) => units(0, max);

export const idText = trimmed(1, 120);

export const calendarDate = z
  .string()
  .regex(datePattern)
  // The format issue is already reported; only a well-formed text gets the calendar test.
  .refine((text) => !datePattern.test(text) || isCalendarDate(text), {
    message: 'Invalid calendar date',
  });

export const email = z.string().regex(emailPattern, { message: 'Invalid email address' });

export const instant = z.string().refine(isInstant, {
  message: 'Invalid instant: use YYYY-MM-DDTHH:MM:SS(.fraction)Z',
});

export const clockTime = z.string().regex(/^([01]\d|2[0-3]):[0-5]\d$/, {
  message: 'Invalid time: use HH:MM',
});

/** A finite whole number within the safe-integer range. */
export const integer = z.number().int();


export const roles = ['Administrator', 'HR Manager', 'Attendance Officer', 'Auditor'] as const;
export type Role = (typeof roles)[number];

export function isRole(value: unknown): value is Role {
  return typeof value === 'string' && (roles as readonly string[]).includes(value);
}
