// Work dates at the kiosk on the real binary: a night shift clocked in before the organization's
// midnight clocks out after it on its own record; a change of the organization's zone while the
// kiosk runs moves the next clock-in to the new date; Auto on someone on a break ends the break.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { kioskReady, localDate, localInstant, must, organization, readerScan, worker, zoneWithLocalHour } from '../lib/attendance.js';
import { launchSeeded } from '../lib/seed.js';

/** A zone whose local date differs from the one of `offset` right now (the local hour there is about 3). */
function zoneOnAnotherDate(offset) {
  const moved = offset >= -6 ? offset - 6 : offset + 21;
  return { zone: moved > 0 ? `Etc/GMT-${moved}` : moved < 0 ? `Etc/GMT+${-moved}` : 'Etc/GMT', offset: moved };
}

test('work dates of kiosk punches', async (t) => {
  const night = zoneWithLocalHour(3);
  const { main, envelopes } = await launchSeeded(t, {
    settings: { ...organization, timezone: night.zone },
    requests: [
      { method: 'saveEmployee', payload: worker('Cara', 'Fernando') },
      { method: 'saveEmployee', payload: worker('Dan', 'Jayasuriya') },
      { method: 'saveEmployee', payload: worker('Eve', 'Gunawardena') },
    ],
  });
  const ids = Object.fromEntries(envelopes.at(-1).data.employees.map((employee) => [employee.firstName, employee.id]));
  const yesterday = localDate(night.offset, -1);
  await must(main, 'attendance', {
    employeeId: ids.Cara,
    workDate: yesterday,
    clockIn: localInstant(yesterday, '22:00', night.offset),
    clockOut: null,
    breakMinutes: 0,
    reason: 'Night shift',
  });
  const eveIn = new Date(Date.now() - 2 * 3_600_000);
  await must(main, 'attendance', {
    employeeId: ids.Eve,
    workDate: localDate(night.offset, 0, eveIn.getTime()),
    clockIn: eveIn.toISOString(),
    clockOut: null,
    breakMinutes: 0,
    reason: 'Early start',
  });
  await main.evaluate(() => (window.location.hash = '#/kiosk'));
  await main.reload();
  await main.getByText('Locked Kiosk Station').waitFor({ timeout: 30000 });
  // Launched without a camera: the kiosk stays on manual entry and the reader.
  await main.getByRole('button', { name: 'Turn Camera On' }).waitFor({ timeout: 30000 });
  await main.getByRole('radio', { name: '2s' }).click();

  await t.test('a night shift clocks out after midnight on its own record', async () => {
    await readerScan(main, 'EMP-0001');
    await main.locator('.punch-banner').getByText(/^CLOCK OUT/).waitFor({ timeout: 15000 });
    const records = (await must(main, 'snapshot')).attendance.filter((record) => record.employeeId === ids.Cara);
    assert.equal(records.length, 1);
    assert.equal(records[0].workDate, yesterday);
    assert.notEqual(records[0].clockOut, null);
    assert.ok(records[0].minutes > 200);
  });

  await t.test('Auto on someone on a break ends the break', async () => {
    await kioskReady(main);
    await main.getByRole('radio', { name: '☕ Break' }).click();
    await readerScan(main, 'EMP-0003');
    await main.locator('.punch-banner').getByText('Break Started').waitFor();
    await kioskReady(main);
    await main.getByRole('radio', { name: '⚡ Auto In/Out' }).click();
    await readerScan(main, 'EMP-0003');
    await main.locator('.punch-banner').getByText(/^Break Ended/).waitFor();
    const [record] = (await must(main, 'snapshot')).attendance.filter((item) => item.employeeId === ids.Eve);
    assert.equal(record.clockOut, null);
  });

  await t.test('a new zone set elsewhere moves the next clock-in to its date', async () => {
    const moved = zoneOnAnotherDate(night.offset);
    const settings = (await must(main, 'snapshot')).settings;
    // Changed behind the kiosk's back: its snapshot still has the old zone.
    await must(main, 'settings', { ...settings, timezone: moved.zone });
    await kioskReady(main);
    await readerScan(main, 'EMP-0002');
    await main.locator('.punch-banner').getByText('CLOCK IN').waitFor({ timeout: 15000 });
    const [record] = (await must(main, 'snapshot')).attendance.filter((item) => item.employeeId === ids.Dan);
    assert.equal(record.workDate, localDate(moved.offset));
    assert.notEqual(record.workDate, localDate(night.offset));
  });
});
