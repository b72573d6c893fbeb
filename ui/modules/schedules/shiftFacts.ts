import { indexOf } from '../../core/indexes';
import type { Employee, Shift } from '../../core/snapshot';

/** A shift ends the next day when its end, read as HH:MM text, comes before its start. */
export function isOvernight(shift: Pick<Shift, 'start' | 'end'>): boolean {
  return shift.end < shift.start;
}

/** "60 minute unpaid break · Overnight". */
export function breakLine(shift: Pick<Shift, 'start' | 'end' | 'breakMinutes'>): string {
  return `${shift.breakMinutes} minute unpaid break · ${isOvernight(shift) ? 'Overnight' : 'Day shift'}`;
}

/** The people on each shift who have not left, in snapshot order; built once per employee list. */
export function teamsByShift(employees: readonly Employee[]): ReadonlyMap<string, readonly Employee[]> {
  return indexOf(employees, 'teamsByShift', () => {
    const teams = new Map<string, Employee[]>();
    for (const employee of employees) {
      if (employee.status === 'Archived' || !employee.shiftId) continue;
      const team = teams.get(employee.shiftId);
      if (team) team.push(employee);
      else teams.set(employee.shiftId, [employee]);
    }
    return teams;
  });
}

export const weekdayNames = ['Sunday', 'Monday', 'Tuesday', 'Wednesday', 'Thursday', 'Friday', 'Saturday'] as const;

export const shiftColours = [
  ['violet', 'Violet'],
  ['blue', 'Ocean'],
  ['rose', 'Rose'],
  ['green', 'Sage'],
] as const;
