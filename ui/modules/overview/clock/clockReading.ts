/*
 * The workplace clock's reading of an instant in the organization's time zone, and what it
 * shows from it. The hour and weekday come from the zone, never from the device: the device
 * may be a day apart. A zone this engine does not know is read in UTC and marked as such.
 */
import { zonedFormatter } from '../../../core/dates';
import { readText, writeText } from '../../../core/storage';

export interface ClockReading {
  hour: number;
  minute: number;
  second: number;
  /** 0 = Sunday … 6 = Saturday, in the zone. */
  weekday: number;
  /** False when the zone was unknown and the reading is UTC. */
  zoneKnown: boolean;
}

const weekdays: Readonly<Record<string, number>> = { Sun: 0, Mon: 1, Tue: 2, Wed: 3, Thu: 4, Fri: 5, Sat: 6 };

const readingOptions = {
  weekday: 'short',
  hour: '2-digit',
  minute: '2-digit',
  second: '2-digit',
  hourCycle: 'h23',
} as const;

export function readClock(instant: number, timeZone: string | undefined): ClockReading {
  const formatter = zonedFormatter(timeZone, readingOptions, 'en-US');
  let hour = 0;
  let minute = 0;
  let second = 0;
  let weekday = 0;
  for (const part of formatter.formatToParts(instant)) {
    if (part.type === 'hour') hour = Number(part.value) % 24;
    else if (part.type === 'minute') minute = Number(part.value);
    else if (part.type === 'second') second = Number(part.value);
    else if (part.type === 'weekday') weekday = weekdays[part.value] ?? 0;
  }
  return { hour, minute, second, weekday, zoneKnown: formatter.zoneKnown };
}

export const shiftStartHour = 9;
export const shiftEndHour = 18;

export interface ClockStatus {
  title: string;
  detail: string;
  tone: 'closed' | 'active' | 'before' | 'after';
}

/** Business-hours status of the reading: working days from the settings, hours 09:00–18:00. */
export function clockStatus(reading: ClockReading, workdays: readonly number[]): ClockStatus {
  const { hour, minute } = reading;
  if (!workdays.includes(reading.weekday)) {
    return { title: 'Weekend / Off Day', detail: 'Workspace is closed today.', tone: 'closed' };
  }
  if (hour >= shiftStartHour && hour < shiftEndHour) {
    return {
      title: 'Business Hours · Active',
      detail: `${shiftEndHour - 1 - hour}h ${59 - minute}m left in today's shift`,
      tone: 'active',
    };
  }
  if (hour < shiftStartHour) {
    return {
      title: 'Before Shift',
      detail: `Opens at 09:00 AM (${shiftStartHour - 1 - hour}h ${59 - minute}m to start)`,
      tone: 'before',
    };
  }
  return { title: 'After Hours', detail: 'Shift ended at 06:00 PM', tone: 'after' };
}

export interface HandAngles {
  hour: number;
  minute: number;
  second: number;
}

export function handAngles({ hour, minute, second }: ClockReading): HandAngles {
  return {
    hour: (hour % 12) * 30 + minute / 2 + second / 120,
    minute: minute * 6 + second / 10,
    second: second * 6,
  };
}

export type ClockFormat = '24h' | '12h';
export type ClockMovement = 'smooth' | 'tick';

const two = (n: number) => String(n).padStart(2, '0');

/** "14:05:09", or "02:05:09 PM"; " UTC" follows when the zone was unknown. */
export function digitalTime(reading: ClockReading, format: ClockFormat, withSeconds = true): string {
  const { hour, minute, second } = reading;
  const rest = withSeconds ? `:${two(minute)}:${two(second)}` : `:${two(minute)}`;
  const text = format === '24h' ? `${two(hour)}${rest}` : `${two(((hour + 11) % 12) + 1)}${rest} ${hour < 12 ? 'AM' : 'PM'}`;
  return reading.zoneKnown ? text : `${text} UTC`;
}

/** The device's own zone, or undefined when the engine cannot say. */
export function deviceZone(): string | undefined {
  try {
    return Intl.DateTimeFormat().resolvedOptions().timeZone || undefined;
  } catch {
    return undefined;
  }
}

/** The zone the clock names: the workspace zone, else the device's, else UTC (also when unusable). */
export function clockZoneName(timeZone: string | undefined, zoneKnown: boolean): string {
  if (timeZone && zoneKnown) return timeZone;
  if (timeZone) return 'UTC';
  return deviceZone() ?? 'UTC';
}

/** "GMT+5:30" for the zone at `instant`; empty when the engine cannot say. */
export function shortOffset(instant: number, timeZone: string | undefined): string {
  try {
    const parts = zonedFormatter(timeZone, { timeZoneName: 'shortOffset' }, 'en-US').formatToParts(instant);
    return parts.find((part) => part.type === 'timeZoneName')?.value ?? '';
  } catch {
    return '';
  }
}

export const clockFormatKey = 'nuvelo_clock_format';
export const clockMovementKey = 'nuvelo_clock_movement';

export function storedClockFormat(): ClockFormat {
  return readText(clockFormatKey) === '24h' ? '24h' : '12h';
}

export function storedClockMovement(): ClockMovement {
  return readText(clockMovementKey) === 'tick' ? 'tick' : 'smooth';
}

export function storeClockFormat(format: ClockFormat): void {
  writeText(clockFormatKey, format);
}

export function storeClockMovement(movement: ClockMovement): void {
  writeText(clockMovementKey, movement);
}
