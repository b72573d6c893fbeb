import { describe, expect, it } from 'vitest';
import {
  clockStatus, clockZoneName, digitalTime, handAngles, readClock, shortOffset, storedClockFormat, storedClockMovement,
} from './clockReading';

const at = (iso: string) => Date.parse(iso);
const weekdays = [1, 2, 3, 4, 5];

describe('reading the clock in the workspace zone', () => {
  it.each([
    // Sunday 18:35 UTC is already Monday 00:05 in Colombo: hour and weekday come from the zone.
    ['2026-03-01T18:35:00Z', 'Asia/Colombo', { hour: 0, minute: 5, second: 0, weekday: 1, zoneKnown: true }],
    ['2026-03-02T12:34:56Z', 'Asia/Colombo', { hour: 18, minute: 4, second: 56, weekday: 1, zoneKnown: true }],
    ['2026-03-02T08:00:00Z', 'America/Los_Angeles', { hour: 0, minute: 0, second: 0, weekday: 1, zoneKnown: true }],
    ['2026-03-02T23:59:59Z', 'UTC', { hour: 23, minute: 59, second: 59, weekday: 1, zoneKnown: true }],
    // A zone the engine does not know reads UTC and says so.
    ['2026-03-01T18:35:00Z', 'America/Nowhere_Town', { hour: 18, minute: 35, second: 0, weekday: 0, zoneKnown: false }],
    ['2026-03-01T18:35:00Z', '', { hour: 18, minute: 35, second: 0, weekday: 0, zoneKnown: false }],
  ])('%s in %s', (iso, zone, expected) => {
    expect(readClock(at(iso), zone)).toEqual(expected);
  });
});

const reading = (hour: number, minute: number, weekday = 3, second = 0, zoneKnown = true) => ({ hour, minute, second, weekday, zoneKnown });

describe('business-hours status', () => {
  it.each([
    [reading(20, 15), 'After Hours', 'Shift ended at 06:00 PM'],
    [reading(8, 30), 'Before Shift', 'Opens at 09:00 AM (0h 29m to start)'],
    [reading(0, 0), 'Before Shift', 'Opens at 09:00 AM (8h 59m to start)'],
    [reading(9, 0), 'Business Hours · Active', "8h 59m left in today's shift"],
    [reading(17, 59), 'Business Hours · Active', "0h 0m left in today's shift"],
    [reading(18, 0), 'After Hours', 'Shift ended at 06:00 PM'],
    [reading(11, 0, 6), 'Weekend / Off Day', 'Workspace is closed today.'],
    [reading(11, 0, 0), 'Weekend / Off Day', 'Workspace is closed today.'],
  ])('%j', (clock, title, detail) => {
    expect(clockStatus(clock, weekdays)).toMatchObject({ title, detail });
  });

  it('follows the workspace working days', () => {
    expect(clockStatus(reading(11, 0, 6), [0, 1, 2, 3, 4, 5, 6]).title).toBe('Business Hours · Active');
  });
});

describe('digital time', () => {
  it.each([
    [reading(0, 5, 1, 9), '24h', '00:05:09'],
    [reading(0, 5, 1, 9), '12h', '12:05:09 AM'],
    [reading(12, 0), '12h', '12:00:00 PM'],
    [reading(13, 7, 1, 3), '12h', '01:07:03 PM'],
    [reading(23, 59, 1, 59), '24h', '23:59:59'],
    [reading(23, 59, 1, 59, false), '24h', '23:59:59 UTC'],
    [reading(9, 41, 1, 0, false), '12h', '09:41:00 AM UTC'],
  ] as const)('%j in %s is %s', (clock, format, text) => {
    expect(digitalTime(clock, format)).toBe(text);
  });
});

describe('hands', () => {
  it.each([
    [reading(0, 0, 1, 0), { hour: 0, minute: 0, second: 0 }],
    [reading(15, 30, 1, 0), { hour: 105, minute: 180, second: 0 }],
    [reading(12, 0, 1, 59), { hour: 59 / 120, minute: 5.9, second: 354 }],
    [reading(23, 59, 1, 30), { hour: 330 + 29.5 + 0.25, minute: 357, second: 180 }],
  ])('%j', (clock, angles) => {
    const got = handAngles(clock);
    expect(got.hour).toBeCloseTo(angles.hour, 9);
    expect(got.minute).toBeCloseTo(angles.minute, 9);
    expect(got.second).toBeCloseTo(angles.second, 9);
  });
});

describe('zone name and offset', () => {
  it.each([
    ['Asia/Colombo', true, 'Asia/Colombo'],
    ['America/Nowhere_Town', false, 'UTC'],
  ])('%s → %s', (zone, known, name) => {
    expect(clockZoneName(zone, known)).toBe(name);
  });

  it('names the device zone when the workspace has none', () => {
    expect(clockZoneName(undefined, true)).toBe(Intl.DateTimeFormat().resolvedOptions().timeZone);
  });

  it.each([
    ['Asia/Colombo', /^GMT\+5:30$/],
    ['America/Los_Angeles', /^GMT-8$/],
    // Engines write UTC's offset as "GMT" or "GMT+0".
    ['UTC', /^GMT(\+0)?$/],
    ['America/Nowhere_Town', /^GMT(\+0)?$/],
  ])('%s has the short offset %s', (zone, offset) => {
    expect(shortOffset(at('2026-03-02T00:00:00Z'), zone)).toMatch(offset);
  });
});

describe('preferences', () => {
  it.each([
    [null, '12h'], ['24h', '24h'], ['12h', '12h'], ['24', '12h'],
  ])('format stored as %s reads %s', (stored, format) => {
    if (stored !== null) window.localStorage.setItem('nuvelo_clock_format', stored);
    expect(storedClockFormat()).toBe(format);
  });

  it.each([
    [null, 'smooth'], ['tick', 'tick'], ['smooth', 'smooth'], ['jumpy', 'smooth'],
  ])('movement stored as %s reads %s', (stored, movement) => {
    if (stored !== null) window.localStorage.setItem('nuvelo_clock_movement', stored);
    expect(storedClockMovement()).toBe(movement);
  });
});
