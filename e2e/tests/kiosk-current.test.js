// The punch kiosk over the main window on the real binary: chosen in the kiosk settings, it holds
// the window through a back navigation, a changed address, a reload and a restart of the
// application, until someone unlocks it with the account password.
import assert from 'node:assert/strict';
import { rm } from 'node:fs/promises';
import { test } from 'node:test';
import { organization, screenshots, toastText, worker } from '../lib/attendance.js';
import { launchApp, waitFor } from '../lib/launcher.js';
import { administrator, markTourSeen, seedWorkspace, seededUserIds, signInThroughUi } from '../lib/seed.js';

async function atKiosk(main) {
  await main.getByText('Locked Kiosk Station').waitFor({ timeout: 30000 });
  assert.equal(await main.evaluate(() => window.location.hash), '#/kiosk');
  assert.equal(await main.locator('.shell').count(), 0);
}

test('the kiosk over the main window is left only through its unlock dialog', async (t) => {
  const { dataDir, snapshot } = await seedWorkspace({
    settings: { ...organization, timezone: 'UTC' },
    requests: [{ method: 'saveEmployee', payload: worker('Ada', 'Perera') }],
  });
  let app = await launchApp({ dataDir });
  t.after(async () => {
    await app.stop();
    await rm(dataDir, { recursive: true, force: true });
  });
  let main = await app.page('main');
  await main.getByLabel('Email address').waitFor({ timeout: 30000 });
  await markTourSeen(main, seededUserIds([snapshot]));
  await signInThroughUi(main);

  await t.test('"Current Window" in the kiosk settings, then "Launch Kiosk"', async () => {
    await main.evaluate(() => (window.location.hash = '#/attendance'));
    await main.getByRole('button', { name: 'Kiosk Terminal & Window Settings' }).click();
    const dialog = main.getByRole('dialog', { name: 'Kiosk Terminal & Window Settings' });
    await dialog.getByRole('radio', { name: /Current Window/ }).click();
    await waitFor(async () => (await toastText(main)).includes('Kiosk launch mode set to: Current Window'), { what: 'the mode toast' });
    await dialog.getByRole('button', { name: 'Done' }).click();
    await main.getByRole('button', { name: 'Launch Kiosk' }).click();
    await atKiosk(main);
    assert.equal((await app.pagesOf('kiosk')).length, 0);
    await screenshots(main, 'kiosk', 'kiosk-current-window');
  });

  await t.test('back, another address and a reload all stay at the kiosk', async () => {
    await main.goBack().catch(() => undefined);
    const dialog = main.getByRole('dialog', { name: 'Admin Station Unlock' });
    await dialog.getByText('Admin login password is required to exit Kiosk Mode.').waitFor();
    await dialog.getByRole('button', { name: 'Cancel' }).click();
    await atKiosk(main);
    await main.evaluate(() => (window.location.hash = '#/employees'));
    await waitFor(() => main.evaluate(() => window.location.hash === '#/kiosk'), { what: 'the way back to the kiosk' });
    await main.reload();
    await atKiosk(main);
  });

  await t.test('a restart of the application comes back to the kiosk', async () => {
    await app.stop({ keepFiles: true });
    app = await launchApp({ dataDir });
    main = await app.page('main');
    await atKiosk(main);
  });

  await t.test('the account password unlocks it and the window returns to the workspace', async () => {
    await main.getByRole('button', { name: 'Kiosk Security Locked · Enter Admin Login Password to exit' }).click();
    const dialog = main.getByRole('dialog', { name: 'Admin Station Unlock' });
    await dialog.getByText(administrator.email).waitFor();
    await dialog.getByLabel('Login Password or Kiosk PIN').fill('wrong password');
    await dialog.getByRole('button', { name: 'Unlock Station' }).click();
    await dialog.getByText('Incorrect password or Kiosk PIN.').waitFor();
    await screenshots(main, 'kiosk', 'kiosk-unlock-current');
    await dialog.getByLabel('Login Password or Kiosk PIN').fill(administrator.password);
    await dialog.getByRole('button', { name: 'Unlock Station' }).click();
    await main.locator('.shell').waitFor({ timeout: 30000 });
    await waitFor(async () => (await toastText(main)).includes('Kiosk unlocked. Returning to workspace...'), { what: 'the unlock toast' });
    assert.equal(await main.evaluate(() => localStorage.getItem('nuvelo_kiosk_locked')), null);
    assert.equal(await main.evaluate(() => localStorage.getItem('nuvelo_kiosk_unlock_failures')), JSON.stringify({ failures: 0, lockouts: 0, lockedUntil: 0 }));
    await main.reload();
    await main.locator('.shell').waitFor({ timeout: 30000 });
  });
});
