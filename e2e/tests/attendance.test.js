// The attendance screen on the real binary: the daily register with its figures, the record and
// adjust dialog in the organization's time zone on a device in another zone, the webcam audit
// photo, "Export day" through the native save dialog, the team calendar, the kiosk settings
// dialog with the PIN card, and what an Auditor sees. Screenshots in both themes go to
// e2e/artifacts/attendance/.
import assert from 'node:assert/strict';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { localDate, localInstant, must, organization, screenshots, toastText, worker } from '../lib/attendance.js';
import { waitFor } from '../lib/launcher.js';
import { launchSeeded, signInThroughUi } from '../lib/seed.js';

const zone = 'Asia/Colombo';
const offset = 5.5;
const yesterday = localDate(offset, -1);
const twoDaysAgo = localDate(offset, -2);
const auditor = { name: 'Ravi Auditor', email: 'ravi@example.com', password: 'audit-only-42', role: 'Auditor' };

const screenshot = (page, name) => screenshots(page, 'attendance', name);

const row = (page, name) => page.getByRole('table', { name: 'Daily attendance' }).getByRole('row').filter({ hasText: name });

async function setRegisterDate(page, date) {
  await page.getByLabel('Date', { exact: true }).fill(date);
  await waitFor(async () => (await page.getByLabel('Date', { exact: true }).inputValue()) === date, { what: `the register on ${date}` });
}

test('the attendance screen', async (t) => {
  const exported = await mkdtemp(path.join(tmpdir(), 'nuvelo-export-'));
  t.after(() => rm(exported, { recursive: true, force: true }));
  const csv = path.join(exported, 'day.csv');
  const { app, main, envelopes } = await launchSeeded(t, {
    settings: { ...organization, timezone: zone, graceMinutes: 10 },
    requests: [
      { method: 'saveEmployee', payload: worker('Ada', 'Perera', 'Engineering') },
      { method: 'saveEmployee', payload: worker('Ben', 'Silva', 'Finance') },
      { method: 'saveEmployee', payload: worker('Cara', 'Fernando', 'Engineering') },
      { method: 'createUser', payload: auditor },
    ],
    launch: { env: { TZ: 'UTC' }, dialogAnswers: [csv, null] },
  });
  const ids = Object.fromEntries(envelopes[2].data.employees.map((employee) => [employee.firstName, employee.id]));
  const record = (name, date, clockIn, clockOut, breakMinutes) =>
    must(main, 'attendance', {
      employeeId: ids[name],
      workDate: date,
      clockIn: localInstant(date, clockIn, offset),
      clockOut: clockOut ? localInstant(date, clockOut, offset) : null,
      breakMinutes,
      reason: 'Seeded for the test',
    });
  await record('Ada', yesterday, '09:05', '10:35', 0);
  await record('Ben', yesterday, '09:11', '18:00', 60);
  await record('Cara', yesterday, '08:00', '19:30', 60);
  // Ada is at work right now (clocked in a minute ago, whatever the hour).
  const now = Date.now() - 60_000;
  await must(main, 'attendance', {
    employeeId: ids.Ada,
    workDate: localDate(offset, 0, now),
    clockIn: new Date(now).toISOString(),
    clockOut: null,
    breakMinutes: 0,
    reason: 'At work now',
  });
  // The records went in behind the page's back: it starts again from its remembered sign-in.
  await main.evaluate(() => (window.location.hash = '#/attendance'));
  await main.reload();
  await main.locator('[data-screen="attendance"]').waitFor({ timeout: 30000 });

  await t.test('today: one open record, live', async () => {
    await main.getByText('A clear picture of your team\'s time. Displayed in Asia/Colombo.').waitFor();
    await main.getByText('1 attendance records').waitFor();
    await main.getByText('1 clocked in').waitFor();
    const ada = row(main, 'Ada Perera');
    await ada.getByText('Clocked in').waitFor();
    assert.match(await ada.innerText(), /Live \d/);
    await screenshot(main, 'register-today');
  });

  await t.test('yesterday: lateness by shift, the stored break, overtime and the summary', async () => {
    await setRegisterDate(main, yesterday);
    await main.getByText('3 attendance records').waitFor();
    await main.getByText('67% on-time (1 late)').waitFor();
    await main.getByText('+2h 30m overtime').waitFor();
    const ada = await row(main, 'Ada Perera').innerText();
    // Saved with no break: Break 0m beside Actual Time 1h 30m, and 09:05 is within the grace.
    assert.match(ada, /09:05\s+10:35\s+1h 30m\s+0m\s+1h 30m\s+0m\s+On time/);
    assert.match(await row(main, 'Ben Silva').innerText(), /09:11[\s\S]*Late \(11m\)/);
    assert.match(await row(main, 'Cara Fernando').innerText(), /\+2h 30m/);
    await main.getByRole('button', { name: 'Late arrivals (1)' }).click();
    await waitFor(async () => (await row(main, 'Ada Perera').count()) === 0, { what: 'the late filter' });
    await main.getByRole('button', { name: 'All records (3)' }).click();
    await main.getByLabel('Department').selectOption('Finance');
    await main.getByText('1 attendance records').waitFor();
    await main.getByLabel('Department').selectOption('');
    await screenshot(main, 'register-yesterday');
  });

  await t.test('the record dialog works in the organization zone on a device in UTC', async () => {
    await main.getByRole('button', { name: 'Record attendance' }).click();
    const dialog = main.getByRole('dialog', { name: 'A record of their workday' });
    await dialog.getByLabel('Clock in (Asia/Colombo)').waitFor();
    await dialog.getByLabel('Employee').fill('Ben');
    await main.getByRole('option', { name: /Ben Silva/ }).click();
    await dialog.getByLabel('Work date (organization time)').fill(twoDaysAgo);
    await dialog.getByLabel('Clock in (Asia/Colombo)').fill(`${twoDaysAgo}T09:00`);
    await dialog.getByLabel('Clock out · leave empty if working').fill(`${twoDaysAgo}T17:00`);
    await dialog.getByRole('button', { name: '30 mins', exact: true }).click();
    await dialog.getByText('7h 30m').waitFor();
    // Too short a reason is refused before anything is sent.
    await dialog.getByLabel('Entry or correction reason').fill('ok');
    await dialog.getByRole('button', { name: 'Save attendance' }).click();
    await dialog.getByText('Entry or correction reason: enter 3–500 characters').waitFor();
    await screenshot(main, 'record-dialog');
    await dialog.getByLabel('Entry or correction reason').fill('Forgot to punch in');
    await dialog.getByRole('button', { name: 'Save attendance' }).click();
    await waitFor(async () => (await toastText(main)).includes('Attendance saved with an audit record'), { what: 'the saved toast' });
    const snapshot = await must(main, 'snapshot');
    const saved = snapshot.attendance.find((item) => item.employeeId === ids.Ben && item.workDate === twoDaysAgo);
    assert.equal(saved.clockIn, `${twoDaysAgo}T03:30:00.000Z`);
    assert.equal(saved.clockOut, `${twoDaysAgo}T11:30:00.000Z`);
    assert.equal(saved.breakMinutes, 30);
    assert.equal(saved.status, 'On time');
    const breaks = JSON.parse(await main.evaluate(() => localStorage.getItem('nuvelo_break_sessions_v1')));
    assert.equal(breaks[`${twoDaysAgo}::${ids.Ben}`].manualOverrideMinutes, 30);
  });

  await t.test('"Adjust" shows the row\'s own times and a refusal keeps the dialog open', async () => {
    await setRegisterDate(main, yesterday);
    await row(main, 'Ben Silva').getByRole('button', { name: 'Adjust' }).click();
    const dialog = main.getByRole('dialog', { name: 'A record of their workday' });
    assert.equal(await dialog.getByLabel('Clock in (Asia/Colombo)').inputValue(), `${yesterday}T09:11`);
    assert.equal(await dialog.getByLabel('Clock out · leave empty if working').inputValue(), `${yesterday}T18:00`);
    assert.equal(await dialog.getByLabel('Entry or correction reason').inputValue(), 'Attendance break & shift adjustment');
    // A clock-in on another date than the work date: the service refuses, nothing closes.
    await dialog.getByLabel('Clock in (Asia/Colombo)').fill(`${twoDaysAgo}T23:00`);
    await dialog.getByRole('button', { name: 'Save attendance' }).click();
    await waitFor(async () => (await toastText(main)).includes('Clock-in date must match the work date'), { what: 'the refusal' });
    assert.equal(await dialog.isVisible(), true);
    await dialog.getByRole('button', { name: 'Cancel' }).click();
  });

  await t.test('the webcam audit photo of a kiosk punch', async () => {
    const photo = await main.evaluate(() => {
      const canvas = document.createElement('canvas');
      canvas.width = 320;
      canvas.height = 240;
      const context = canvas.getContext('2d');
      context.fillStyle = '#4f8cff';
      context.fillRect(0, 0, 320, 240);
      return canvas.toDataURL('image/jpeg', 0.65);
    });
    await main.evaluate(
      ([key, record]) => {
        localStorage.setItem('nuvelo_attendance_audit_photos', JSON.stringify({ [key]: record }));
        window.dispatchEvent(new StorageEvent('storage', { key: 'nuvelo_attendance_audit_photos' }));
      },
      [
        `${yesterday}::${ids.Ada}`,
        { employeeId: ids.Ada, employeeCode: 'EMP-0001', employeeName: 'Ada Perera', workDate: yesterday, clockInPhoto: photo, clockInTime: localInstant(yesterday, '09:05', offset) },
      ],
    );
    await row(main, 'Ada Perera').getByRole('button', { name: 'In Photo' }).click();
    const dialog = main.getByRole('dialog', { name: 'Webcam Attendance Audit Snapshot' });
    await dialog.getByText('Photo Verified').waitFor();
    await dialog.getByText('No photo recorded for Clock Out').waitFor();
    await dialog.getByText('Punched: 09:05:00').waitFor();
    await screenshot(main, 'photo-dialog');
    await dialog.getByRole('button', { name: 'Close', exact: true }).click();
  });

  await t.test('"Export day" writes that day only through the save dialog; cancel and an empty day show nothing but their message', async () => {
    await main.getByRole('button', { name: 'Export day' }).click();
    await waitFor(async () => (await toastText(main)).includes('Your report has been exported'), { what: 'the export toast' });
    const lines = (await readFile(csv, 'utf8')).trim().split(/\r?\n/);
    assert.equal(lines.length, 4, lines.join('\n'));
    assert.ok(lines.slice(1).every((line) => line.includes(yesterday)));
    await main.evaluate(() => document.querySelector('.toast button')?.click());
    await main.getByRole('button', { name: 'Export day' }).click();
    await main.waitForTimeout(1500);
    assert.equal(await toastText(main), '');
    await setRegisterDate(main, localDate(offset, -20));
    await main.getByRole('button', { name: 'Export day' }).click();
    await waitFor(async () => (await toastText(main)).includes('There are no records to export for these filters'), { what: 'the empty-day message' });
  });

  await t.test('the team calendar and its roster', async () => {
    await setRegisterDate(main, yesterday);
    await main.getByRole('button', { name: 'Team Calendar' }).click();
    await main.getByText('Team availability, attendance & approved leave').waitFor();
    const label = new Intl.DateTimeFormat('en', { weekday: 'long', month: 'long', day: 'numeric', year: 'numeric', timeZone: 'UTC' }).format(
      Date.parse(yesterday),
    );
    const cell = main.getByRole('gridcell', { name: label });
    await cell.getByText('3 In').waitFor();
    await cell.getByText('1 Late').waitFor();
    await cell.getByText('1 OT').waitFor();
    await main.getByText('Present Team (3)').waitFor();
    await screenshot(main, 'calendar');
    await main.getByRole('button', { name: 'Next month' }).click();
    await main.getByRole('button', { name: 'Today' }).click();
    await main.getByRole('button', { name: 'View Register' }).click();
    await main.getByText('1 attendance records').waitFor();
  });

  await t.test('the kiosk settings: a custom PIN, read back, and the audio preference', async () => {
    await main.getByRole('button', { name: 'Kiosk Terminal & Window Settings' }).click();
    const dialog = main.getByRole('dialog', { name: 'Kiosk Terminal & Window Settings' });
    await dialog.getByText('Default PIN (2580)').waitFor();
    await dialog.getByText(/still the factory default/).waitFor();
    await screenshot(main, 'kiosk-settings');
    await dialog.getByLabel('Current PIN').fill('1111');
    await dialog.getByLabel('New PIN (4-6 digits)').fill('4821');
    await dialog.getByLabel('Confirm PIN').fill('4821');
    await dialog.getByRole('button', { name: 'Update PIN' }).click();
    await dialog.getByText('Current Emergency PIN is incorrect.').waitFor();
    await dialog.getByLabel('Current PIN').fill('2580');
    await dialog.getByLabel('Confirm PIN').fill('4822');
    await dialog.getByRole('button', { name: 'Update PIN' }).click();
    await dialog.getByText('New PIN and confirmation PIN do not match.').waitFor();
    await dialog.getByLabel('Confirm PIN').fill('4821');
    await dialog.getByRole('button', { name: 'Update PIN' }).click();
    await dialog.getByText('Emergency Attendance PIN updated successfully.').waitFor();
    await dialog.getByText('Custom PIN Active').waitFor();
    await dialog.getByRole('button', { name: 'Reveal PIN' }).click();
    await dialog.getByText('4821').waitFor();
    assert.equal(await main.evaluate(() => localStorage.getItem('nuvelo_emergency_punch_pin')), '4821');
    await dialog.getByLabel('Kiosk Audio Chimes').uncheck();
    assert.equal(await main.evaluate(() => localStorage.getItem('nuvelo_kiosk_sound')), 'disabled');
    await dialog.getByLabel(/Auto Break Deduction/).selectOption('45');
    await waitFor(async () => (await toastText(main)).includes('Kiosk auto break deduction updated'), { what: 'the deduction toast' });
    assert.equal((await must(main, 'snapshot')).settings.autoDeductBreakMinutes, 45);
    assert.equal(await main.evaluate(() => localStorage.getItem('nuvelo_default_break_minutes')), '45');
    await dialog.getByRole('button', { name: 'Reset to Default (2580)' }).click();
    await dialog.getByText('PIN reset to factory default (2580).').waitFor();
    await dialog.getByRole('button', { name: 'Done' }).click();
  });

  await t.test('an Auditor sees the register but cannot record, adjust or touch the PIN', async () => {
    await main.evaluate(() => localStorage.setItem('nuvelo_emergency_punch_pin', '4821'));
    await main.getByRole('button', { name: /Sign out/ }).first().click();
    await signInThroughUi(main, auditor);
    await main.evaluate(() => (window.location.hash = '#/attendance'));
    await main.locator('[data-screen="attendance"]').waitFor();
    assert.equal(await main.getByRole('button', { name: 'Record attendance' }).count(), 0);
    assert.equal(await main.getByRole('button', { name: 'Adjust' }).count(), 0);
    await main.getByRole('button', { name: 'Export day' }).waitFor();
    await main.getByRole('button', { name: 'Kiosk Terminal & Window Settings' }).click();
    const dialog = main.getByRole('dialog', { name: 'Kiosk Terminal & Window Settings' });
    await dialog.getByText('Kiosk Display & Window Mode').waitFor();
    assert.equal(await dialog.getByRole('button', { name: 'Reveal PIN' }).count(), 0);
    assert.equal(await dialog.getByText('4821').count(), 0);
    assert.equal(await dialog.getByLabel(/Auto Break Deduction/).count(), 0);
    assert.equal(existsSync(csv), true);
  });
});
