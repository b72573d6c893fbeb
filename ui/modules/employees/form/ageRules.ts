import { isCalendarDate } from '../../../core/dates';
import type { Snapshot } from '../../../core/snapshot';

/** The workspace's minimum employment age (18 when the settings do not say). */
export function minimumAge(settings: Snapshot['settings'] | undefined): number {
  const age = settings?.minEmployeeAge;
  return typeof age === 'number' && Number.isInteger(age) && age > 0 ? age : 18;
}

/**
 * Whole years from `birth` to `reference` (both real YYYY-MM-DD dates), one less while the
 * birthday has not come yet in the reference year; null for an unreadable date or a birth after
 * the reference.
 */
export function ageInYears(birth: string, reference: string): number | null {
  if (!isCalendarDate(birth) || !isCalendarDate(reference)) return null;
  const years = Number(reference.slice(0, 4)) - Number(birth.slice(0, 4));
  const age = reference.slice(5) < birth.slice(5) ? years - 1 : years;
  return age < 0 ? null : age;
}

/**
 * The latest birth date of someone `minAge` years old on `reference`: the same day `minAge`
 * years earlier, 28 February when that year has no 29th.
 */
export function latestBirthDate(minAge: number, reference: string): string {
  const year = String(Number(reference.slice(0, 4)) - minAge).padStart(4, '0');
  const date = `${year}${reference.slice(4)}`;
  return isCalendarDate(date) ? date : `${year}-02-28`;
}
