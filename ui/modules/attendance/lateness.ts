// Lateness as the service decides it when it records the status: from the employee's shift start
// and the organization's grace, on the clock-in's local time of day.
import { timeInZone } from '../../core/dates';
import type { Employee, Shift } from '../../core/snapshot';

export const standardShiftId = 'shift-standard';

export interface Lateness {
  late: boolean;
  /** Minutes after the scheduled start (0 for an early arrival or without a shift). */
  minutes: number;
}

const notLate: Lateness = { late: false, minutes: 0 };

function minutesOfDay(clock: string): number {
  const match = /^(\d{2}):(\d{2})$/.exec(clock);
  if (!match) return Number.NaN;
  return (Number(match[1]) % 24) * 60 + Number(match[2]);
}

/**
 * Late when the clock-in falls more than the grace after the shift's start and less than 12 hours
 * after it (earlier arrivals are early, not late); no shift row means never late.
 */
export function arrivalLateness(
  clockIn: string,
  employee: Pick<Employee, 'shiftId'> | undefined,
  shifts: ReadonlyMap<string, Shift>,
  timeZone: string | undefined,
  graceMinutes: unknown,
): Lateness {
  const shift = shifts.get(employee?.shiftId ?? standardShiftId);
  if (!shift) return notLate;
  const instant = Date.parse(clockIn);
  const start = minutesOfDay(shift.start);
  if (!Number.isFinite(instant) || !Number.isFinite(start)) return notLate;
  const local = minutesOfDay(timeInZone(instant, timeZone));
  const grace = typeof graceMinutes === 'number' && Number.isFinite(graceMinutes) ? graceMinutes : 10;
  const after = (((local - start) % 1440) + 1440) % 1440;
  if (after >= 720) return notLate;
  return { late: grace < after, minutes: after };
}
