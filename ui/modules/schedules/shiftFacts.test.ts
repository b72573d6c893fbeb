import { describe, expect, it } from 'vitest';
import { makeEmployee } from '../employees/testing/employees';
import { breakLine, teamsByShift } from './shiftFacts';

describe('shift facts', () => {
  it.each([
    [{ start: '22:00', end: '06:00', breakMinutes: 30 }, '30 minute unpaid break · Overnight'],
    [{ start: '09:00', end: '18:00', breakMinutes: 60 }, '60 minute unpaid break · Day shift'],
    [{ start: '09:00', end: '09:00', breakMinutes: 0 }, '0 minute unpaid break · Day shift'],
  ])('%j reads %s', (shift, line) => {
    expect(breakLine(shift)).toBe(line);
  });

  it('counts the team without the archived and without other shifts', () => {
    const employees = [
      ...Array.from({ length: 4 }, () => makeEmployee({ shiftId: 'night' })),
      makeEmployee({ shiftId: 'night', status: 'Archived' }),
      makeEmployee({ shiftId: null }),
      makeEmployee({ shiftId: 'day' }),
    ];
    const teams = teamsByShift(employees);
    expect(teams.get('night')).toHaveLength(4);
    expect(teams.get('day')).toHaveLength(1);
    expect(teamsByShift(employees)).toBe(teams);
  });
});
