import { afterEach, describe, expect, it } from 'vitest';
import { ordinalSuffix, upcomingMilestones } from './milestones';
import { employee } from './testData';

describe('ordinal suffix', () => {
  it.each([
    [1, '1st'], [2, '2nd'], [3, '3rd'], [4, '4th'], [11, '11th'], [12, '12th'], [13, '13th'], [21, '21st'],
    [22, '22nd'], [101, '101st'], [111, '111th'], [112, '112th'], [113, '113th'], [123, '123rd'],
  ])('%i → %s', (n, text) => {
    expect(`${n}${ordinalSuffix(n)}`).toBe(text);
  });
});

describe('work anniversaries', () => {
  it.each([
    ['hired exactly one year ago', '2025-03-10', '2026-03-10', ['Today 🎉', '1st Work Anniversary · 1 yr at Nuvelo', 'Mar 10']],
    ['hired today', '2026-03-10', '2026-03-10', null],
    ['tomorrow, two years', '2024-03-11', '2026-03-10', ['Tomorrow', '2nd Work Anniversary · 2 yrs at Nuvelo', 'Mar 11']],
    ['30 days away', '2015-04-09', '2026-03-10', ['In 30 days', '11th Work Anniversary · 11 yrs at Nuvelo', 'Apr 9']],
    ['31 days away', '2015-04-10', '2026-03-10', null],
    ['yesterday (next one is a year off)', '2020-03-09', '2026-03-10', null],
    ['across the new year', '2021-01-05', '2026-12-20', ['In 16 days', '6th Work Anniversary · 6 yrs at Nuvelo', 'Jan 5']],
    ['hired on 29 February, seen in a year without it', '2024-02-29', '2027-02-27', ['In 2 days', '3rd Work Anniversary · 3 yrs at Nuvelo', 'Mar 1']],
    ['hired on 29 February, seen in a leap year', '2024-02-29', '2028-02-27', ['In 2 days', '4th Work Anniversary · 4 yrs at Nuvelo', 'Feb 29']],
    ['a hire date that is not a real date', '2020-13-45', '2026-03-10', null],
    ['a future hire date', '2027-03-12', '2026-03-10', null],
  ])('%s', (_name, hireDate, today, expected) => {
    const found = upcomingMilestones([employee('e1', { hireDate })], {}, today);
    if (expected === null) expect(found).toEqual([]);
    else expect(found.map((item) => [item.relativeDate, item.detail, item.date])).toEqual([expected]);
  });

  it('ids carry the employee and the year of the anniversary', () => {
    const [found] = upcomingMilestones([employee('e1', { hireDate: '2021-01-05' })], {}, '2026-12-20');
    expect(found).toMatchObject({ id: 'anniv-e1-2027', employeeName: 'Firste1 Laste1', type: 'Work Anniversary' });
  });
});

describe('birthdays', () => {
  const staff = [employee('e1', { hireDate: '2026-01-01' })];

  it.each([
    ['tomorrow', '1990-03-11', '2026-03-10', ['Tomorrow', 'Turning 36 years old · Birthday celebration']],
    ['today', '1990-03-10', '2026-03-10', ['Today 🎂', 'Turning 36 years old · Birthday celebration']],
    ['30 days away', '1990-04-09', '2026-03-10', ['In 30 days', 'Turning 36 years old · Birthday celebration']],
    ['31 days away', '1990-04-10', '2026-03-10', null],
    ['29 February in a year without it', '2000-02-29', '2026-02-27', ['In 2 days', 'Turning 26 years old · Birthday celebration']],
    ['not a real date', '1990-02-30', '2026-02-27', null],
    ['not a date at all', 'soon', '2026-02-27', null],
    ['in the future', '2027-03-11', '2026-03-10', null],
    ['earlier this year', '2026-01-11', '2026-03-10', null],
  ])('%s', (_name, dateOfBirth, today, expected) => {
    const found = upcomingMilestones(staff, { e1: { dateOfBirth } }, today);
    if (expected === null) expect(found).toEqual([]);
    else expect(found.map((item) => [item.relativeDate, item.detail])).toEqual([expected]);
  });

  it('a birth date that is not text gives no birthday and no failure', () => {
    const profiles = { e1: { dateOfBirth: 19900311 as unknown as string } };
    expect(upcomingMilestones(staff, profiles, '2026-03-10')).toEqual([]);
  });
});

describe('distances across a daylight-saving change', () => {
  const zone = process.env.TZ;
  afterEach(() => {
    process.env.TZ = zone;
  });

  it.each(['Europe/London', 'America/Los_Angeles', 'Asia/Colombo'])('are whole days with the device in %s', (deviceZone) => {
    process.env.TZ = deviceZone;
    // From 2026-10-10 to 2026-11-09 spans the autumn change in London and Los Angeles.
    const staff = [employee('e1', { hireDate: '2020-11-09' }), employee('e2', { hireDate: '2020-10-12' })];
    const found = upcomingMilestones(staff, { e1: { dateOfBirth: '1990-11-09' } }, '2026-10-10');
    expect(found.map((item) => [item.id, item.relativeDate])).toEqual([
      ['anniv-e2-2026', 'In 2 days'],
      ['anniv-e1-2026', 'In 30 days'],
      ['bday-e1-2026', 'In 30 days'],
    ]);
  });
});

describe('order', () => {
  it('sorts by distance and keeps the order of creation for equal distances', () => {
    const staff = [
      employee('late', { hireDate: '2020-03-20' }),
      employee('a', { hireDate: '2020-03-12' }),
      employee('b', { hireDate: '2019-03-12' }),
    ];
    const found = upcomingMilestones(staff, { late: { dateOfBirth: '1990-03-12' } }, '2026-03-10');
    expect(found.map((item) => item.id)).toEqual(['bday-late-2026', 'anniv-a-2026', 'anniv-b-2026', 'anniv-late-2026']);
  });
});
