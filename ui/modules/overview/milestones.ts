/*
 * Upcoming work anniversaries and birthdays within 30 days of the organization's today.
 *
 * Distances are whole calendar days between UTC midnights, so no device zone or daylight-saving
 * change can stretch a day; a date must be a real calendar date to count.
 */
import { calendarTime, formatCalendarDate, isCalendarDate } from '../../core/dates';
import type { Employee } from '../../core/snapshot';
import type { ProfileMap } from '../../core/stores/profileStore';

export type MilestoneType = 'Work Anniversary' | 'Birthday';

export interface Milestone {
  id: string;
  employeeId: string;
  employeeName: string;
  department: string;
  type: MilestoneType;
  /** Short month and day, for example "Mar 5". */
  date: string;
  relativeDate: string;
  detail: string;
  /** Whole days from today. */
  diff: number;
}

const millisecondsPerDay = 86_400_000;
export const milestoneHorizonDays = 30;

/** English ordinal suffix: 1st, 2nd, 3rd, 4th, 11th, 21st, 112th. */
export function ordinalSuffix(n: number): string {
  const lastTwo = n % 100;
  if (lastTwo >= 11 && lastTwo <= 13) return 'th';
  const last = n % 10;
  if (last === 1) return 'st';
  if (last === 2) return 'nd';
  if (last === 3) return 'rd';
  return 'th';
}

interface Occurrence {
  /** The calendar date of the next occurrence. */
  date: string;
  year: number;
  diff: number;
}

/**
 * The next time month/day comes round on or after today. A day the year lacks (29 February)
 * rolls over to the next valid day (1 March).
 */
function nextOccurrence(today: string, month: number, day: number): Occurrence {
  const todayTime = calendarTime(today);
  const year = new Date(todayTime).getUTCFullYear();
  let time = Date.UTC(year, month - 1, day);
  if (time < todayTime) time = Date.UTC(year + 1, month - 1, day);
  const date = new Date(time);
  return {
    date: date.toISOString().slice(0, 10),
    year: date.getUTCFullYear(),
    diff: Math.round((time - todayTime) / millisecondsPerDay),
  };
}

function dateParts(text: string): [number, number, number] {
  return [Number(text.slice(0, 4)), Number(text.slice(5, 7)), Number(text.slice(8, 10))];
}

function relative(diff: number, todayMark: string): string {
  if (diff === 0) return `Today ${todayMark}`;
  if (diff === 1) return 'Tomorrow';
  return `In ${diff} days`;
}

const shortDate = { month: 'short', day: 'numeric' } as const;

export function upcomingMilestones(staff: readonly Employee[], profiles: ProfileMap, today: string): Milestone[] {
  if (!isCalendarDate(today)) return [];
  const todayYear = Number(today.slice(0, 4));
  const found: Milestone[] = [];
  for (const employee of staff) {
    const base = {
      employeeId: employee.id,
      employeeName: `${employee.firstName} ${employee.lastName}`,
      department: employee.department,
    };
    if (isCalendarDate(employee.hireDate)) {
      const [hireYear, month, day] = dateParts(employee.hireDate);
      const next = nextOccurrence(today, month, day);
      const years = next.year - hireYear;
      if (next.diff <= milestoneHorizonDays && years >= 1) {
        found.push({
          ...base,
          id: `anniv-${employee.id}-${next.year}`,
          type: 'Work Anniversary',
          date: formatCalendarDate(next.date, shortDate, 'en'),
          relativeDate: relative(next.diff, '🎉'),
          detail: `${years}${ordinalSuffix(years)} Work Anniversary · ${years} ${years > 1 ? 'yrs' : 'yr'} at Nuvelo`,
          diff: next.diff,
        });
      }
    }
    const birth = profiles[employee.id]?.dateOfBirth;
    if (isCalendarDate(birth)) {
      const [birthYear, month, day] = dateParts(birth);
      // A birth date in the current year or later is a typing mistake, not a newborn employee.
      if (birthYear < todayYear) {
        const next = nextOccurrence(today, month, day);
        if (next.diff <= milestoneHorizonDays) {
          found.push({
            ...base,
            id: `bday-${employee.id}-${next.year}`,
            type: 'Birthday',
            date: formatCalendarDate(next.date, shortDate, 'en'),
            relativeDate: relative(next.diff, '🎂'),
            detail: `Turning ${next.year - birthYear} years old · Birthday celebration`,
            diff: next.diff,
          });
        }
      }
    }
  }
  // Array sort is stable: equal distances keep their order of creation.
  return found.sort((a, b) => a.diff - b.diff);
}
