// The record dialog's date-times are wall-clock times in the organization's zone, whatever zone
// the device is set to; they become UTC instants only when sent.
import { dateInZone, timeInZone, zonedInstant } from '../../../core/dates';

/** "YYYY-MM-DDTHH:MM" of an instant in `timeZone`, or "" when the instant cannot be read. */
export function zonedInputValue(instant: string | number, timeZone: string | undefined): string {
  const time = typeof instant === 'number' ? instant : Date.parse(instant);
  if (!Number.isFinite(time)) return '';
  return `${dateInZone(time, timeZone)}T${timeInZone(time, timeZone)}`;
}

/** The instant of a "YYYY-MM-DDTHH:MM" wall-clock value in `timeZone`; NaN when empty or invalid. */
export function zonedInputInstant(value: string, timeZone: string | undefined): number {
  const match = /^(\d{4}-\d{2}-\d{2})T(\d{2}:\d{2})/.exec(value);
  return match ? zonedInstant(match[1] as string, match[2] as string, timeZone) : Number.NaN;
}

export interface ShiftFigures {
  gross: number;
  breakMinutes: number;
  net: number;
}

/**
 * Gross minutes between the two times (0 unless both are valid and the clock-out is later), the
 * break clamped to 0..gross − 1 (0..1440 with no gross; 0 without a clock-out) and the net.
 */
export function shiftFigures(clockIn: number, clockOut: number | null, enteredBreak: number): ShiftFigures {
  const gross =
    clockOut !== null && Number.isFinite(clockIn) && Number.isFinite(clockOut) && clockOut > clockIn
      ? Math.round((clockOut - clockIn) / 60_000)
      : 0;
  const entered = Number.isFinite(enteredBreak) ? Math.round(enteredBreak) : 0;
  const ceiling = gross > 0 ? gross - 1 : 1440;
  const breakMinutes = clockOut === null ? 0 : Math.min(ceiling, Math.max(0, entered));
  return { gross, breakMinutes, net: Math.max(0, gross - breakMinutes) };
}
