import { describe, expect, it } from 'vitest';
import { ageInYears, latestBirthDate, minimumAge } from './ageRules';

describe('ageInYears', () => {
  it.each([
    ['2008-03-02', '2026-03-02', 18],
    ['2008-03-03', '2026-03-02', 17],
    ['2008-02-29', '2026-02-28', 17],
    ['2008-02-29', '2026-03-01', 18],
    ['2026-03-02', '2026-03-02', 0],
    ['2026-03-03', '2026-03-02', null],
    ['2008-02-30', '2026-03-02', null],
    ['2007-02-29', '2026-03-02', null],
    ['08-03-2008', '2026-03-02', null],
    ['', '2026-03-02', null],
  ])('born %s, on %s: %s', (birth, reference, age) => {
    expect(ageInYears(birth, reference)).toBe(age);
  });
});

describe('latestBirthDate', () => {
  it.each([
    [18, '2026-03-02', '2008-03-02'],
    [18, '2028-02-29', '2010-02-28'],
    [16, '2028-02-29', '2012-02-29'],
    [18, '2026-12-31', '2008-12-31'],
  ])('%i years before %s is %s', (minAge, reference, latest) => {
    expect(latestBirthDate(minAge, reference)).toBe(latest);
  });

  it('agrees with ageInYears: the latest date is of age, the next day is not', () => {
    for (const reference of ['2026-03-02', '2028-02-29', '2027-02-28']) {
      const latest = latestBirthDate(18, reference);
      const next = new Date(Date.parse(`${latest}T00:00:00Z`) + 86_400_000).toISOString().slice(0, 10);
      expect(ageInYears(latest, reference)).toBe(18);
      expect(ageInYears(next, reference)).toBe(17);
    }
  });
});

describe('minimumAge', () => {
  it.each([
    [{ minEmployeeAge: 16 }, 16],
    [{}, 18],
    [undefined, 18],
  ])('settings %j give %i', (settings, age) => {
    expect(minimumAge(settings as never)).toBe(age);
  });
});
