const millisecondsPerDay = 86_400_000;

/** "Mar 5, 2026". A bare date is read at local noon, so no time-zone shift changes the day. */
export function formatDate(text: string, locale = 'en'): string {
  const date =
    text.length === 10
      ? new Date(Number(text.slice(0, 4)), Number(text.slice(5, 7)) - 1, Number(text.slice(8, 10)), 12)
      : new Date(text);
  if (Number.isNaN(date.getTime())) return text;
  return new Intl.DateTimeFormat(locale, { month: 'short', day: 'numeric', year: 'numeric' }).format(date);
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
