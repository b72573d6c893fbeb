// Dates as the workspace means them. Calendar dates (YYYY-MM-DD) are days, not instants: they
// are read and formatted in UTC so no device zone can move them. "Today" is the organization's
// day, as the snapshot carries it. Instants are shown in the organization's zone; a zone the
// engine does not know is shown in UTC, marked as such, instead of failing.

const millisecondsPerDay = 86_400_000;
const calendarPattern = /^(\d{4})-(\d{2})-(\d{2})$/;

/** Midnight UTC of a calendar date, or NaN when the text is not a real date. */
export function calendarTime(text: string): number {
  const match = calendarPattern.exec(text);
  if (!match) return Number.NaN;
  const time = Date.UTC(Number(match[1]), Number(match[2]) - 1, Number(match[3]));
  return new Date(time).toISOString().slice(0, 10) === text ? time : Number.NaN;
}

export function isCalendarDate(text: unknown): text is string {
  return typeof text === 'string' && Number.isFinite(calendarTime(text));
}

/** The calendar date `days` after (or before, when negative) `text`. */
export function addCalendarDays(text: string, days: number): string {
  return new Date(calendarTime(text) + days * millisecondsPerDay).toISOString().slice(0, 10);
}

/** Whole calendar days from `from` to `to` (negative when `to` is earlier); NaN for bad dates. */
export function calendarDaysBetween(from: string, to: string): number {
  return Math.round((calendarTime(to) - calendarTime(from)) / millisecondsPerDay);
}

/** Weekday of a calendar date, 0 = Sunday. */
export function calendarWeekday(text: string): number {
  return new Date(calendarTime(text)).getUTCDay();
}

/** "Mar 5, 2026". A bare date is a calendar date; a longer text is read as an instant. */
export function formatDate(text: string, locale = 'en'): string {
  const options: Intl.DateTimeFormatOptions = { month: 'short', day: 'numeric', year: 'numeric' };
  if (text.length === 10) return formatCalendarDate(text, options, locale);
  const date = new Date(text);
  if (Number.isNaN(date.getTime())) return text;
  return zonedFormatter(undefined, options, locale).format(date);
}

/**
 * Formats a calendar date with `options` (in UTC); an unreadable text comes back as it is. The
 * formatter is made once per locale and options: a list of a few hundred dates would otherwise
 * build a few hundred formatters, each far dearer than formatting.
 */
export function formatCalendarDate(text: string, options: Intl.DateTimeFormatOptions, locale = 'en'): string {
  const time = calendarTime(text);
  if (!Number.isFinite(time)) return text;
  // Formatters are cached: building one costs far more than formatting, and lists format many dates.
  return zonedFormatter('UTC', options, locale).format(time);
}

export interface ZonedFormatter {
  format(instant: Date | number): string;
  /** The parts of the instant in the zone (in UTC when the zone is unknown; no " UTC" part). */
  formatToParts(instant: Date | number): Intl.DateTimeFormatPart[];
  /** False when the engine did not know the zone and UTC is shown instead. */
  readonly zoneKnown: boolean;
}

const formatterCache = new Map<string, ZonedFormatter>();

/**
 * An `Intl.DateTimeFormat` for `timeZone`. When the engine does not know the zone (older engines
 * lack some that the service accepts), it formats in UTC and appends " UTC", so the reader can
 * tell, and nothing fails.
 */
export function zonedFormatter(
  timeZone: string | undefined,
  options: Intl.DateTimeFormatOptions,
  locale = 'en',
): ZonedFormatter {
  const cacheKey = `${locale}|${timeZone ?? ''}|${JSON.stringify(options)}`;
  const cached = formatterCache.get(cacheKey);
  if (cached) return cached;
  let formatter: ZonedFormatter;
  try {
    const format = new Intl.DateTimeFormat(locale, { ...options, timeZone });
    formatter = {
      format: (instant) => format.format(instant),
      formatToParts: (instant) => format.formatToParts(instant),
      zoneKnown: true,
    };
  } catch {
    const format = new Intl.DateTimeFormat(locale, { ...options, timeZone: 'UTC' });
    formatter = {
      format: (instant) => `${format.format(instant)} UTC`,
      formatToParts: (instant) => format.formatToParts(instant),
      zoneKnown: false,
    };
  }
  formatterCache.set(cacheKey, formatter);
  return formatter;
}

/** True when the engine can format in `timeZone`. */
export function isZoneKnown(timeZone: string | undefined): boolean {
  return zonedFormatter(timeZone, { year: 'numeric' }).zoneKnown;
}

const dateParts = { year: 'numeric', month: '2-digit', day: '2-digit' } as const;

/** The calendar date of `instant` in `timeZone` (UTC when the engine does not know the zone). */
export function dateInZone(instant: Date | number, timeZone: string | undefined): string {
  const zone = isZoneKnown(timeZone) ? timeZone : 'UTC';
  const parts = new Intl.DateTimeFormat('en-US', { ...dateParts, timeZone: zone }).formatToParts(instant);
  const part = (type: string) => parts.find((item) => item.type === type)?.value ?? '';
  return `${part('year')}-${part('month')}-${part('day')}`;
}

/** Hours and minutes (HH:MM, 24-hour) of `instant` in `timeZone`, UTC when unknown. */
export function timeInZone(instant: Date | number, timeZone: string | undefined): string {
  const zone = isZoneKnown(timeZone) ? timeZone : 'UTC';
  const parts = new Intl.DateTimeFormat('en-US', {
    hour: '2-digit',
    minute: '2-digit',
    hourCycle: 'h23',
    timeZone: zone,
  }).formatToParts(instant);
  const part = (type: string) => parts.find((item) => item.type === type)?.value ?? '00';
  return `${part('hour')}:${part('minute')}`;
}

/**
 * The instant at which the wall-clock `date` `time` (HH:MM) happens in `timeZone` (UTC when the
 * engine does not know it); NaN for bad input. A time that happens twice (clocks set back) is
 * the earlier one; a time skipped by clocks set forward reads as the same distance past the gap.
 */
export function zonedInstant(date: string, time: string, timeZone: string | undefined): number {
  const day = calendarTime(date);
  const match = /^(\d{2}):(\d{2})$/.exec(time);
  if (!Number.isFinite(day) || !match) return Number.NaN;
  const wall = day + (Number(match[1]) * 60 + Number(match[2])) * 60_000;
  const zone = isZoneKnown(timeZone) ? timeZone : 'UTC';
  // The zone's offsets a day either side cover any one change of offset around this time.
  const before = offsetAt(wall - millisecondsPerDay, zone);
  const after = offsetAt(wall + millisecondsPerDay, zone);
  const fits = [before, after].map((offset) => wall - offset).filter((instant) => offsetAt(instant, zone) === wall - instant);
  return fits.length > 0 ? Math.min(...fits) : wall - before;
}

function offsetAt(instant: number, timeZone: string | undefined): number {
  const parts = new Intl.DateTimeFormat('en-US', {
    ...dateParts,
    hour: '2-digit',
    minute: '2-digit',
    second: '2-digit',
    hourCycle: 'h23',
    timeZone,
  }).formatToParts(instant);
  const part = (type: string) => Number(parts.find((item) => item.type === type)?.value ?? 0);
  const asUtc = Date.UTC(part('year'), part('month') - 1, part('day'), part('hour'), part('minute'), part('second'));
  return asUtc - Math.floor(instant / 1000) * 1000;
}

/** "0m", "45m", "2h", "1h 30m". */
export function formatMinutes(minutes: number): string {
  if (!Number.isFinite(minutes) || minutes <= 0) return '0m';
  const whole = Math.floor(minutes);
  const hours = Math.floor(whole / 60);
  const rest = whole % 60;
  if (hours === 0) return `${rest}m`;
  return rest === 0 ? `${hours}h` : `${hours}h ${rest}m`;
}

function noonUtc(text: string): number {
  return Date.parse(`${text}T12:00:00Z`);
}

/**
 * Counts the dates from `start` to `end` inclusive whose weekday (0 = Sunday, taken at 12:00
 * UTC) is one of `workdays`. 0 when `end` is before `start` or either date is unreadable.
 */
export function countWorkingDays(start: string, end: string, workdays: readonly number[]): number {
  const first = noonUtc(start);
  const last = noonUtc(end);
  if (!Number.isFinite(first) || !Number.isFinite(last) || last < first) return 0;
  const days = new Set(workdays);
  const total = Math.round((last - first) / millisecondsPerDay) + 1;
  const firstWeekday = new Date(first).getUTCDay();
  let count = 0;
  // Whole weeks contribute the same count; only the remainder needs walking.
  const weeks = Math.floor(total / 7);
  for (let day = 0; day < 7; day += 1) if (days.has(day)) count += weeks;
  for (let offset = weeks * 7; offset < total; offset += 1) {
    if (days.has((firstWeekday + offset) % 7)) count += 1;
  }
  return count;
}

/** The organization's today as the open workspace's snapshot says; the device's UTC date without one. */
export function organizationToday(data: { today?: string } | null | undefined): string {
  return data && isCalendarDate(data.today) ? data.today : new Date().toISOString().slice(0, 10);
}
