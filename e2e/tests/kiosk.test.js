// The punch kiosk in its own window on the real binary: opened once, punches typed by a USB
// barcode reader, the repeat-scan and closed-day guards, breaks and photos that the main window
// follows without a reload, tones and their switch, what the kiosk window receives, the local
// theme switch, full screen, the badges behind staff verification and their print, and the way
// out: the factory PIN refused, the shared lockout, a custom PIN closing the window. Screenshots
// go to e2e/artifacts/kiosk/.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import { existsSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { kioskReady, must, organization, readerScan, screenshots, svc, toastText, toneLogger, worker } from '../lib/attendance.js';
import { waitFor } from '../lib/launcher.js';
import { launchSeeded } from '../lib/seed.js';

const screenshot = (page, name) => screenshots(page, 'kiosk', name);

/** The pages that show the kiosk screen (the native title is not visible over the debugging protocol). */
async function kioskPages(app) {
  const found = [];
  for (const page of await app.pagesOf('kiosk')) {
    if ((await page.getByText('Locked Kiosk Station').count()) > 0) found.push(page);
  }
  return found;
}

/** Sets a local-storage key in `from` and waits until `to` reads it (windows share storage, a moment later). */
async function setShared(from, to, key, value) {
  await from.evaluate(([k, v]) => localStorage.setItem(k, v), [key, value]);
  await waitFor(async () => (await to.evaluate((k) => localStorage.getItem(k), key)) === value, { what: `${key} in the other window` });
}

const recordsOf = async (page, id) => (await must(page, 'snapshot')).attendance.filter((record) => record.employeeId === id);

test('the punch kiosk in its own window', async (t) => {
  const printed = await mkdtemp(path.join(tmpdir(), 'nuvelo-badges-'));
  t.after(() => rm(printed, { recursive: true, force: true }));
  const pdf = path.join(printed, 'badges.pdf');
  const { app, main, envelopes } = await launchSeeded(t, {
    settings: { ...organization, timezone: 'UTC', company: 'Example Trading' },
    requests: [
      { method: 'saveEmployee', payload: worker('Ada', 'Perera') },
      { method: 'saveEmployee', payload: worker('Ben', 'Silva') },
      { method: 'saveEmployee', payload: worker('Cara', 'Fernando') },
      { method: 'saveEmployee', payload: worker('Dan', 'Jayasuriya') },
      { method: 'saveEmployee', payload: worker('Eve', 'Gunawardena') },
    ],
    launch: { chromiumFlags: '--use-fake-device-for-media-stream', dialogAnswers: [null, pdf] },
  });
  const ids = Object.fromEntries(envelopes.at(-1).data.employees.map((employee) => [employee.firstName, employee.id]));
  await main.evaluate(() => (window.location.hash = '#/attendance'));
  await main.locator('[data-screen="attendance"]').waitFor({ timeout: 30000 });
  let kiosk;

  await t.test('"Launch Kiosk" opens one kiosk window, a second time only brings it forward', async () => {
    await main.getByRole('button', { name: 'Launch Kiosk' }).click();
    await waitFor(async () => (await toastText(main)).includes('Punch Kiosk opened in separate window'), { what: 'the toast' });
    await waitFor(async () => (await kioskPages(app)).length === 1, { timeout: 30000, what: 'the kiosk window' });
    await main.getByRole('button', { name: 'Launch Kiosk' }).click();
    await main.waitForTimeout(1500);
    assert.equal((await kioskPages(app)).length, 1);
    [kiosk] = await kioskPages(app);
    // Tones are logged from here on.
    await kiosk.addInitScript(toneLogger);
    await kiosk.reload();
    await kiosk.getByText('Locked Kiosk Station').waitFor({ timeout: 30000 });
    await kiosk.getByText('Nuvelo Punch Kiosk · Draggable Window').waitFor();
    await waitFor(() => kiosk.evaluate(() => document.querySelector('video')?.readyState >= 2), { what: 'the camera picture' });
    assert.equal(await kiosk.evaluate(() => document.querySelector('video').videoWidth), 640);
    await screenshot(kiosk, 'kiosk-scanning');
  });

  await t.test('the kiosk window receives no workspace store, salaries or users', async () => {
    await must(main, 'saveStore', { key: 'employee_profiles', data: JSON.stringify({ [ids.Ada]: { nationalId: '901234567V' } }) });
    const reply = await must(kiosk, 'snapshot');
    assert.deepEqual(reply.store, {});
    assert.equal('users' in reply, false);
    assert.equal(reply.employees.some((employee) => 'salary' in employee), false);
  });

  await t.test('a barcode reader clocks in without opening the manual dialog; M alone opens it', async () => {
    await kiosk.getByRole('radio', { name: '2s' }).click();
    await readerScan(kiosk, 'EMP-0002');
    await kiosk.getByText('Scanned: Ben Silva (EMP-0002)').waitFor();
    await kiosk.locator('.punch-banner').getByText('CLOCK IN').waitFor();
    assert.equal(await kiosk.getByRole('dialog').count(), 0);
    const [record] = await recordsOf(main, ids.Ben);
    assert.equal(record.clockOut, null);
    await screenshot(kiosk, 'kiosk-success');
    assert.deepEqual(await kiosk.evaluate(() => window.__tones.slice(0, 3)), [523.25, 659.25, 783.99]);
    const photo = await kiosk.evaluate(async () => {
      const stored = JSON.parse(localStorage.getItem('nuvelo_attendance_audit_photos'));
      const record = Object.values(stored)[0];
      const image = new Image();
      image.src = record.clockInPhoto;
      await image.decode();
      return [image.width, image.height, record.employeeCode];
    });
    assert.deepEqual(photo, [320, 240, 'EMP-0002']);

    await kioskReady(kiosk);
    await kiosk.evaluate(() => document.activeElement instanceof HTMLElement && document.activeElement.blur());
    await kiosk.keyboard.press('m');
    const dialog = kiosk.getByRole('dialog', { name: 'Emergency Attendance Punch' });
    await dialog.waitFor();
    await screenshot(kiosk, 'kiosk-emergency');
    await dialog.getByRole('button', { name: 'Close dialog' }).click();
  });

  await t.test('the same badge again within a minute is refused, an unknown badge too, each with the error tone', async () => {
    await kioskReady(kiosk);
    await kiosk.evaluate(() => (window.__tones = []));
    await readerScan(kiosk, 'EMP-0002');
    await waitFor(async () => /Ben is already clocked in today \(since \d\d:\d\d\)\./.test(await toastText(kiosk)), { what: 'the repeat refusal' });
    await screenshot(kiosk, 'kiosk-error');
    assert.equal((await recordsOf(main, ids.Ben)).length, 1);
    await kioskReady(kiosk);
    await readerScan(kiosk, 'NOPE-42');
    await waitFor(async () => (await toastText(kiosk)).includes('Unrecognized badge: "NOPE-42"'), { what: 'the unknown badge' });
    assert.deepEqual(await kiosk.evaluate(() => window.__tones), [300, 200, 300, 200]);
  });

  await t.test('a break punched at the kiosk shows in the main register without a reload', async () => {
    await kioskReady(kiosk);
    await kiosk.getByRole('radio', { name: '☕ Break' }).click();
    await readerScan(kiosk, 'EMP-0002');
    await kiosk.locator('.punch-banner').getByText('Break Started').waitFor();
    await main.getByText('1 clocked in (1 on break)').waitFor({ timeout: 10000 }).catch(async (error) => {
      const state = await main.evaluate(() => [document.querySelector('.register-summary')?.textContent, localStorage.getItem('nuvelo_break_sessions_v1')]);
      throw new Error(`${error.message}\n${JSON.stringify(state)}`);
    });
    await main.getByRole('table', { name: 'Daily attendance' }).getByText('☕ On break').waitFor();
    await main.getByRole('button', { name: 'In Photo' }).waitFor();
    await kioskReady(kiosk);
    await readerScan(kiosk, 'EMP-0002');
    await kiosk.locator('.punch-banner').getByText(/Break Ended \(\+1m · Total 1m\)/).waitFor();
    await main.getByText(/^1 clocked in$/).waitFor({ timeout: 10000 });
    await kiosk.getByRole('radio', { name: '⚡ Auto In/Out' }).click();
  });

  await t.test('Clock Out on a closed day is refused; a forced Out closes an open shift', async () => {
    await kioskReady(kiosk);
    await kiosk.getByRole('radio', { name: '🔴 Out' }).click();
    await readerScan(kiosk, 'EMP-0002');
    await kiosk.locator('.punch-banner').getByText(/^CLOCK OUT/).waitFor();
    const [closed] = await recordsOf(main, ids.Ben);
    assert.notEqual(closed.clockOut, null);
    await kioskReady(kiosk);
    await readerScan(kiosk, 'EMP-0002');
    await waitFor(async () => (await toastText(kiosk)).includes('Ben already clocked out today.'), { what: 'the closed-day refusal' });
    assert.equal((await recordsOf(main, ids.Ben))[0].clockOut, closed.clockOut);
    await kiosk.getByRole('radio', { name: '⚡ Auto In/Out' }).click();
  });

  await t.test('with the chimes off no tone plays', async () => {
    await setShared(main, kiosk, 'nuvelo_kiosk_sound', 'disabled');
    await kioskReady(kiosk);
    await kiosk.evaluate(() => (window.__tones = []));
    await readerScan(kiosk, 'EMP-0003');
    await kiosk.locator('.punch-banner').getByText('CLOCK IN').waitFor();
    assert.deepEqual(await kiosk.evaluate(() => window.__tones), []);
    await setShared(main, kiosk, 'nuvelo_kiosk_sound', 'enabled');
  });

  await t.test('the kiosk\'s theme switch stays on this device', async () => {
    const before = (await must(main, 'snapshot')).settings.theme;
    const audits = (await must(main, 'snapshot')).audit.length;
    await kiosk.getByRole('button', { name: 'Dark' }).click();
    await waitFor(() => kiosk.evaluate(() => document.documentElement.dataset.theme === 'dark'), { what: 'the dark kiosk' });
    const after = await must(main, 'snapshot');
    assert.equal(after.settings.theme, before);
    assert.equal(after.audit.length, audits);
    await kiosk.getByRole('button', { name: 'Light' }).click();
  });

  await t.test('full screen from the kiosk\'s own button', async () => {
    await kiosk.getByRole('button', { name: 'Fullscreen Kiosk' }).click();
    await waitFor(() => kiosk.evaluate(() => document.fullscreenElement !== null), { what: 'full screen' });
    await kiosk.getByRole('button', { name: 'Exit Fullscreen' }).waitFor();
    assert.equal(await kiosk.getByText('Nuvelo Punch Kiosk · Draggable Window').count(), 0);
    await kiosk.getByRole('button', { name: 'Exit Fullscreen' }).click();
    await kiosk.getByText('Nuvelo Punch Kiosk · Draggable Window').waitFor();
  });

  await t.test('the factory PIN opens nothing; a custom PIN opens the badges, which print without their test buttons', async () => {
    await kiosk.getByRole('button', { name: 'ID Badges' }).click();
    let dialog = kiosk.getByRole('dialog', { name: 'Staff Verification' });
    await dialog.getByLabel('Login Password or Kiosk PIN').fill('2580');
    await dialog.getByRole('button', { name: 'Verify & Open Badges' }).click();
    await dialog.getByText('Set your own kiosk PIN in Settings first; until then unlock with the account password.').waitFor();
    assert.equal(await dialog.getByText('2580').count(), 0);
    await setShared(main, kiosk, 'nuvelo_emergency_punch_pin', '4821');
    await dialog.getByLabel('Login Password or Kiosk PIN').fill('4821');
    await dialog.getByRole('button', { name: 'Verify & Open Badges' }).click();
    dialog = kiosk.getByRole('dialog', { name: 'Employee Digital & Printed Badges' });
    await dialog.getByRole('img', { name: 'QR Code for EMP-0005' }).waitFor();
    await screenshot(kiosk, 'kiosk-badges');
    // The first print is cancelled: nothing shows.
    await dialog.getByRole('button', { name: 'Print Badges' }).click();
    await kiosk.waitForTimeout(1500);
    assert.equal(existsSync(pdf), false);
    assert.equal(await toastText(kiosk), '');
    await dialog.getByRole('button', { name: 'Print Badges' }).click();
    // Written once complete: the size stops changing.
    let size = -1;
    await waitFor(
      () => {
        const now = existsSync(pdf) ? statSync(pdf).size : 0;
        const settled = now > 0 && now === size;
        size = now;
        return settled;
      },
      { timeout: 30000, interval: 500, what: 'the badge PDF' },
    );
    const info = execFileSync('pdfinfo', [pdf], { encoding: 'utf8' });
    assert.match(info, /Page size:\s+59[45](\.\d+)? x 84[12](\.\d+)? pts \(A4\)/);
    const text = execFileSync('pdftotext', [pdf, '-'], { encoding: 'utf8' });
    for (const name of ['Ada Perera', 'Eve Gunawardena', 'EMP-0001', 'EMP-0005']) assert.ok(text.includes(name), `${name} in:\n${text}`);
    assert.equal(text.includes('Test Scan This Badge'), false);
    // "Test Scan This Badge" clocks that employee in.
    await dialog.locator('.kiosk-badge-cell', { hasText: 'Eve Gunawardena' }).getByRole('button', { name: 'Test Scan This Badge' }).click();
    await kiosk.locator('.punch-banner').getByText('CLOCK IN').waitFor();
    assert.equal((await recordsOf(main, ids.Eve)).length, 1);
  });

  await t.test('the emergency punch needs the PIN and shares the lockout', async () => {
    await kioskReady(kiosk);
    await kiosk.getByRole('button', { name: 'Type Employee Code' }).click();
    const dialog = kiosk.getByRole('dialog', { name: 'Emergency Attendance Punch' });
    await dialog.getByLabel('Type Employee Code or Name').fill('Dan');
    await dialog.getByText('Select Employee (1 found)').waitFor();
    await dialog.getByRole('button', { name: /Dan Jayasuriya/ }).click();
    await dialog.getByText('Not clocked in today').waitFor();
    await dialog.getByLabel(/Emergency Authorization PIN/).fill('1234');
    await dialog.getByRole('button', { name: 'Authorize Clock In (Dan)' }).click();
    await dialog.getByText('Incorrect Emergency Authorization PIN. Please check with your administrator.').waitFor();
    await dialog.getByLabel(/Emergency Authorization PIN/).fill('4821');
    await dialog.getByRole('button', { name: 'Authorize Clock In (Dan)' }).click();
    await dialog.waitFor({ state: 'detached' });
    assert.equal((await recordsOf(main, ids.Dan)).length, 1);
  });

  await t.test('leaving: wrong entries lock both dialogs on the fifth and sixth, a custom PIN closes the window', async () => {
    await kiosk.getByRole('button', { name: 'Close Kiosk Window (Security PIN / Admin Password required)' }).click();
    const dialog = kiosk.getByRole('dialog', { name: 'Admin Station Unlock' });
    await dialog.getByText('You can unlock using your 4-6 digit Kiosk Security PIN.').waitFor();
    await screenshot(kiosk, 'kiosk-unlock');
    const entry = dialog.getByLabel('Login Password or Kiosk PIN');
    const submit = dialog.getByRole('button', { name: 'Unlock & Close Window' });
    // The right emergency PIN reset the count: four wrong passwords, then a wrong PIN...
    for (const wrong of ['not-the-password-1', 'not-the-password-2', 'not-the-password-3', 'not-the-password-4']) {
      await entry.fill(wrong);
      await submit.click();
      await dialog.getByText('Incorrect password or Kiosk PIN.').waitFor();
    }
    await entry.fill('9999');
    await submit.click();
    await dialog.getByText('Too many failed unlock attempts. Locked for 30 seconds.').waitFor();
    // The sixth is refused by the lockout, even with the right PIN, and nothing is sent.
    await entry.fill('4821');
    await submit.click();
    await dialog.getByText(/Too many failed unlock attempts. Try again in \d+s\./).waitFor();
    assert.equal(await kiosk.evaluate(() => JSON.parse(localStorage.getItem('nuvelo_kiosk_unlock_failures')).lockouts), 1);
    await waitFor(async () => (await kiosk.evaluate(() => JSON.parse(localStorage.getItem('nuvelo_kiosk_unlock_failures')).lockedUntil)) < Date.now(), {
      timeout: 40000,
      interval: 1000,
      what: 'the lockout to end',
    });
    // The window closes under the click: the click is made from inside the page.
    await kiosk.evaluate(() => setTimeout(() => document.querySelector('.unlock-form button[type="submit"]').click(), 0));
    await waitFor(async () => (await kioskPages(app)).length === 0, { timeout: 15000, what: 'the kiosk window to close' });
    assert.equal((await svc(main, 'snapshot')).ok, true);
  });
});
