// The settings screen on the real binary: the common save across a restart, user accounts and
// the protected primary administrator, SQLite backup and restore through the scripted native
// dialogs, the portable JSON backup, the updates panel's version, the kiosk PIN and the
// inactivity lock. Screenshots of every tab and dialog in both themes go to e2e/artifacts/settings/.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFile, mkdir, mkdtemp, readdir, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { launchApp, repoRoot, waitFor } from '../lib/launcher.js';
import { toastAfter } from '../lib/screens.js';
import { administrator, headless, markTourSeen, seededUserIds, seedWorkspace, signInThroughUi } from '../lib/seed.js';

const artifacts = path.join(repoRoot, 'e2e', 'artifacts', 'settings');
const hrManager = { name: 'Harriet Manager', email: 'harriet@example.com', password: 'first-pass-1' };

const tabs = [
  ['general', 'Company profile'],
  ['attendance', 'Working hours & shifts'],
  ['leaves', 'Leave policies & allowances'],
  ['language', 'Language'],
  ['shortcuts', 'Text size & shortcuts'],
  ['documents', 'Letters & Letterhead'],
  ['users', 'Account & security'],
  ['data', 'Backups & recovery'],
  ['payroll', 'Payroll & Statutory Rules'],
  ['holidays', 'Public & Company Holidays'],
  ['onboarding', 'Employee ID & Onboarding'],
  ['kiosk', 'Kiosk & Security PIN'],
  ['updates', 'Software Updates'],
  ['getting-started', 'Getting started'],
  ['user-guide', 'User guide'],
];

/**
 * Screenshots in both themes (the theme is only painted, not saved). A screen taller than the
 * window is taken in parts, scrolled one window height at a time.
 */
async function shoot(page, name, { parts = 1 } = {}) {
  await mkdir(artifacts, { recursive: true });
  for (const theme of ['light', 'dark']) {
    await page.evaluate((value) => document.documentElement.setAttribute('data-theme', value), theme);
    for (let part = 0; part < parts; part += 1) {
      const more = await page.evaluate((index) => {
        const pane = document.querySelector('.shell-content');
        if (!pane) return false;
        pane.scrollTo({ top: index * pane.clientHeight, behavior: 'instant' });
        return (index + 1) * pane.clientHeight < pane.scrollHeight;
      }, part);
      await page.waitForTimeout(150);
      const suffix = parts > 1 ? `-${part + 1}` : '';
      await page.screenshot({ path: path.join(artifacts, `${name}-${theme}${suffix}.png`) });
      if (!more) break;
    }
  }
  await page.evaluate(() => {
    document.documentElement.setAttribute('data-theme', 'light');
    document.querySelector('.shell-content')?.scrollTo({ top: 0, behavior: 'instant' });
  });
}

async function openTab(page, id) {
  await page.evaluate((tab) => (location.hash = `#/settings?tab=${tab}`), id);
  await page.locator('[data-screen="settings"]').waitFor({ timeout: 30000 });
}

async function snapshotOf(app) {
  const envelope = await app.request('main', 'snapshot', {});
  assert.equal(envelope.ok, true, envelope.error);
  return envelope.data;
}

async function signOut(page) {
  await page.getByRole('link', { name: 'Sign out' }).click();
  await page.getByLabel('Email address').waitFor({ timeout: 30000 });
}

function sqlite(file, sql) {
  return execFileSync('sqlite3', [file, sql], { encoding: 'utf8' }).trim();
}

test('settings, accounts, backups and the inactivity lock on the real binary', async (t) => {
  const files = await mkdtemp(path.join(tmpdir(), 'nuvelo-settings-'));
  const exported = path.join(files, 'export.json');
  const safetyCopy = path.join(files, 'safety.json');
  const backupFile = path.join(files, 'workspace-backup.db');
  const seeded = await seedWorkspace({
    settings: { companyAddress: '12 Lake Road, Colombo', companyPhone: '+94 11 234 5678', graceMinutes: 7 },
  });
  t.after(() => rm(files, { recursive: true, force: true }));
  t.after(() => rm(seeded.dataDir, { recursive: true, force: true }));

  let app = await launchApp({ dataDir: seeded.dataDir, dialogAnswers: [exported, safetyCopy, backupFile, backupFile, true] });
  t.after(() => app.stop());
  let main = await app.page('main');
  await main.getByLabel('Email address').waitFor({ timeout: 30000 });
  // The guided tour opens by itself for a user who has not seen it, over the screens under test.
  await markTourSeen(main, seededUserIds([seeded.snapshot]));
  await signInThroughUi(main);
  let settingsBefore;
  const newName = 'Example Trading Group';

  await t.test('the updates panel shows the version the program reports', async () => {
    const boot = await app.request('main', 'boot', {});
    await openTab(main, 'updates');
    await main.getByText(`Current Version: v${boot.data.version} (STABLE Channel)`, { exact: false }).waitFor();
    assert.equal(await main.getByText('0.2.9').count(), 0);
  });

  await t.test('every tab in both themes', async () => {
    for (const [id, label] of tabs) {
      await openTab(main, id);
      await main.locator('.settings-nav-item[aria-current="page"]', { hasText: label }).waitFor();
      await main.waitForTimeout(300);
      await shoot(main, `tab-${id}`, { parts: 4 });
    }
    await main.evaluate(() => (location.hash = '#/settings?tab=nowhere'));
    await main.getByLabel('Organization name').waitFor();
  });

  await t.test('the company name is saved with every other setting kept', async () => {
    settingsBefore = (await snapshotOf(app)).settings;
    await openTab(main, 'general');
    await main.getByLabel('Organization name').fill(newName);
    const toast = await toastAfter(main, () => main.getByRole('button', { name: 'Save workspace preferences' }).click());
    assert.equal(toast, 'Workspace preferences updated successfully');
    const after = (await snapshotOf(app)).settings;
    assert.equal(after.company, newName);
  });

  await t.test('JSON export writes the snapshot without the session token', async () => {
    await openTab(main, 'data');
    const toast = await toastAfter(main, () => main.getByRole('button', { name: 'Export JSON' }).click());
    assert.equal(toast, 'Complete portable JSON backup downloaded');
    const text = await readFile(exported, 'utf8');
    const backup = JSON.parse(text);
    assert.equal(backup.snapshot.sessionToken, null);
    assert.match(text, /"sessionToken": null/);
    assert.equal(backup.company, newName);
    assert.equal(text.includes('passwordHash'), false);
    assert.match(app.stderr, /\[dialog\] save "Save File" \(JSON Backup: json\) "nuvelo-hr-backup-example-trading-group-\d{4}-\d{2}-\d{2}\.json"/);
  });

  await t.test('a malformed JSON backup gets the banner and changes nothing; a valid one shows over the workspace', async () => {
    await openTab(main, 'data');
    await main.getByRole('button', { name: 'Restore JSON' }).click();
    const dialog = main.getByRole('dialog', { name: 'Restore Workspace Backup' });
    const restoreButton = dialog.getByRole('button', { name: 'Confirm & Restore Workspace' });
    for (const [name, content] of [
      ['array.json', '[{"settings":{}}]'],
      ['types.json', '{"snapshot":{"employees":"x","attendance":{}}}'],
      ['null.json', 'null'],
    ]) {
      const file = path.join(files, name);
      await writeFile(file, content);
      await dialog.getByLabel('JSON backup file').setInputFiles(file);
      await dialog.getByRole('alert').getByText('Invalid workspace backup format. Missing settings or employees data.').waitFor();
      assert.equal(await restoreButton.isDisabled(), true);
    }
    await shoot(main, 'dialog-json-restore-invalid');
    await dialog.getByRole('button', { name: 'Cancel' }).click();
    assert.equal(await main.locator('.backup-view-banner').count(), 0);
    assert.equal((await snapshotOf(app)).settings.company, newName);

    const older = JSON.parse(await readFile(exported, 'utf8'));
    older.snapshot.settings.company = 'Example Trading (March copy)';
    const olderFile = path.join(files, 'older.json');
    await writeFile(olderFile, JSON.stringify(older));
    await main.getByRole('button', { name: 'Restore JSON' }).click();
    await dialog.getByLabel('JSON backup file').setInputFiles(olderFile);
    await dialog.getByText('Backup Verified: Example Trading (March copy)').waitFor();
    await shoot(main, 'dialog-json-restore-preview');
    const safety = await toastAfter(main, () => dialog.getByRole('button', { name: 'Download Safety Copy' }).click());
    assert.equal(safety, 'Safety backup downloaded');
    assert.equal(JSON.parse(await readFile(safetyCopy, 'utf8')).snapshot.sessionToken, null);
    const restored = await toastAfter(main, () => restoreButton.click());
    assert.equal(restored, 'Workspace restored successfully for Example Trading (March copy)!');
    await main.getByText('Showing data from a JSON backup; it is not saved to the workspace.').waitFor();
    await main.locator('.company-text strong', { hasText: 'Example Trading (March copy)' }).waitFor();
    await openTab(main, 'general');
    const refused = await toastAfter(main, () => main.getByRole('button', { name: 'Save workspace preferences' }).click());
    assert.equal(refused, 'Return to the live workspace before making changes.');
    await shoot(main, 'backup-view');
    await main.getByRole('button', { name: 'Return to live workspace' }).click();
    await main.locator('.company-text strong', { hasText: newName }).waitFor();
    assert.equal(await main.locator('.backup-view-banner').count(), 0);
    assert.equal((await snapshotOf(app)).settings.company, newName);
  });

  await t.test('an HR Manager is created; the primary administrator cannot be deleted or demoted', async () => {
    await openTab(main, 'users');
    await main.getByRole('button', { name: 'Add user' }).click();
    const add = main.getByRole('dialog', { name: 'Welcome someone to the workspace' });
    await add.getByLabel('Full name').fill(hrManager.name);
    await add.getByLabel('Email').fill(hrManager.email);
    await add.getByLabel('Password').fill('short');
    await add.getByLabel('Role').selectOption('HR Manager');
    await shoot(main, 'dialog-add-user');
    const short = await toastAfter(main, () => add.getByRole('button', { name: 'Create account' }).click());
    assert.equal(short, 'Use at least 6 characters');
    await add.getByLabel('Password').fill(hrManager.password);
    const created = await toastAfter(main, () => add.getByRole('button', { name: 'Create account' }).click());
    assert.equal(created, 'Local user created');

    const primary = main.getByRole('listitem', { name: administrator.name });
    assert.equal(await primary.getByRole('button', { name: 'Delete' }).count(), 0);
    await primary.getByRole('button', { name: 'Update credentials' }).click();
    const update = main.getByRole('dialog', { name: 'Update User Credentials' });
    assert.equal(await update.getByLabel('Role (Primary Administrator · Locked)').inputValue(), 'Administrator');
    assert.equal(await update.getByLabel(/New password/).count(), 0);
    await update.getByText('Use Reset My Password to change your own password.').waitFor();
    await shoot(main, 'dialog-update-own');
    await update.getByRole('button', { name: 'Cancel' }).click();

    const harriet = main.getByRole('listitem', { name: hrManager.name });
    await harriet.getByRole('button', { name: 'Delete' }).click();
    await main.getByRole('dialog', { name: 'Delete User Account' }).waitFor();
    await shoot(main, 'dialog-delete-user');
    await main.getByRole('dialog', { name: 'Delete User Account' }).getByRole('button', { name: 'Cancel' }).click();
    await harriet.getByRole('button', { name: 'Update credentials' }).click();
    await update.getByLabel('New password (leave blank to keep current password)').waitFor();
    await shoot(main, 'dialog-update-other');
    await update.getByRole('button', { name: 'Cancel' }).click();

    const snapshot = await snapshotOf(app);
    const owner = snapshot.users.find((user) => user.isPrimary);
    const demote = await app.request('main', 'updateUser', { id: owner.id, name: owner.name, email: owner.email, role: 'HR Manager' });
    assert.equal(demote.error, 'The primary workspace administrator role cannot be changed');
    const remove = await app.request('main', 'deleteUser', { id: owner.id });
    assert.equal(remove.error, 'The primary workspace administrator account cannot be deleted');
    assert.equal((await snapshotOf(app)).users.find((user) => user.id === owner.id).role, 'Administrator');
  });

  await t.test('the HR Manager signs in, cannot open settings and changes their own password', async () => {
    await markTourSeen(main, seededUserIds([await snapshotOf(app)]));
    await signOut(main);
    await signInThroughUi(main, hrManager);
    await main.evaluate(() => (location.hash = '#/settings'));
    await main.getByText('Organization settings are restricted').waitFor();
    assert.equal(await main.locator('.sidebar').getByText('Settings', { exact: true }).count(), 0);
    await main.getByRole('button', { name: 'Reset My Password' }).click();
    const dialog = main.getByRole('dialog', { name: 'Reset My Password' });
    await dialog.getByLabel('Current Password').fill(hrManager.password);
    await dialog.getByLabel('New Password', { exact: true }).fill(' padded-pass ');
    await dialog.getByLabel('Confirm New Password').fill(' padded-pass ');
    await dialog.getByRole('button', { name: 'Reset Password' }).click();
    await dialog.getByText('Password cannot start or end with a space.').waitFor();
    await dialog.getByLabel('New Password', { exact: true }).fill('second-pass-2');
    await dialog.getByLabel('Confirm New Password').fill('second-pass-2');
    const changed = await toastAfter(main, () => dialog.getByRole('button', { name: 'Reset Password' }).click());
    assert.equal(changed, 'Account password updated successfully');
    await shoot(main, 'dialog-reset-password');
    await dialog.getByRole('button', { name: 'Close dialog' }).click();
    await signOut(main);
    await signInThroughUi(main, { email: hrManager.email, password: 'second-pass-2' });
    await signOut(main);
    await signInThroughUi(main);
  });

  await t.test('a backup through the save dialog opens as a workspace of its own', async () => {
    await openTab(main, 'data');
    const toast = await toastAfter(main, () => main.getByRole('button', { name: 'Back up now' }).click());
    assert.equal(toast, 'Verified backup saved');
    assert.equal(sqlite(backupFile, 'PRAGMA integrity_check;'), 'ok');
    assert.equal(sqlite(backupFile, 'PRAGMA user_version;'), '1');
    assert.match(app.stderr, /\[dialog\] save "Back up workspace" \(SQLite backup: db\) "Nuvelo-Human-Resource-backup-\d{4}-\d{2}-\d{2}-\d{6}\.db"/);
    assert.ok((await snapshotOf(app)).audit.some((entry) => entry.action === 'Backup created'));

    const copyDir = await mkdtemp(path.join(tmpdir(), 'nuvelo-opened-backup-'));
    t.after(() => rm(copyDir, { recursive: true, force: true }));
    await copyFile(backupFile, path.join(copyDir, 'nuvelo-human-resource.db'));
    const [login] = await headless(copyDir, [
      { method: 'login', payload: { email: administrator.email, password: administrator.password } },
    ]);
    assert.equal(login.ok, true, login.error);
    assert.equal(login.data.settings.company, newName);
    assert.ok(login.data.users.some((user) => user.email === hrManager.email));
  });

  await t.test('a restore signs the window out with the notice on the sign-in screen', async () => {
    await openTab(main, 'data');
    await main.getByRole('button', { name: 'Restore SQLite' }).click();
    const notice = main.getByRole('status').filter({ hasText: 'Workspace restored. Sign in with the restored account.' });
    await notice.waitFor({ timeout: 30000 });
    await shoot(main, 'sign-in-after-restore');
    const names = await readdir(seeded.dataDir);
    assert.ok(names.some((name) => /^nuvelo-human-resource\.before-restore-[0-9a-f-]+\.db$/.test(name)), names.join(', '));
    await signInThroughUi(main);
    assert.equal(await notice.count(), 0);
  });

  await t.test('after a restart the new company name is there and no other setting changed', async () => {
    // A clean exit (not a kill) keeps the web profile's last writes, the remembered sign-in among them.
    const exit = await app.stop({ timeout: 60000 });
    assert.equal(exit.signal, null, `the program was killed: ${JSON.stringify(exit)}`);
    app = await launchApp({ dataDir: seeded.dataDir });
    main = await app.page('main');
    // The remembered sign-in resumes.
    await main.locator('.shell').waitFor({ timeout: 30000 });
    // The first save also stores the leave types and holiday calendar the screen showed.
    const { leaveTypes, holidays, ...after } = (await snapshotOf(app)).settings;
    const { leaveTypes: _none, holidays: _empty, ...before } = settingsBefore;
    assert.deepEqual(after, { ...before, company: newName });
    assert.deepEqual(leaveTypes.map((type) => [type.id, type.days]), [['Annual', 21], ['Casual', 7], ['Sick', 14], ['Unpaid', 0]]);
    assert.equal(holidays.length, 8);
  });

  await t.test('a kiosk PIN that storage cannot keep is reported, not claimed', async () => {
    await openTab(main, 'kiosk');
    await main.getByText('The kiosk PIN is still the factory default.', { exact: false }).waitFor();
    // Fills the origin's storage to the last character: large pieces first, then ever smaller.
    const filled = await main.evaluate(() => {
      let pieces = 0;
      for (let size = 1_000_000; size >= 1; size = Math.floor(size / 2)) {
        for (;;) {
          try {
            localStorage.setItem(`nuvelo_test_fill_${pieces}`, 'x'.repeat(size));
            pieces += 1;
          } catch {
            break;
          }
        }
      }
      try {
        localStorage.setItem('nuvelo_test_probe', '1');
        return false;
      } catch {
        return pieces > 0;
      }
    });
    assert.ok(filled, 'local storage never filled up');
    const pinCard = main.locator('.settings-card', { hasText: 'Emergency Attendance Authorization PIN' });
    await pinCard.getByLabel('Current Emergency PIN').fill('2580');
    await pinCard.getByLabel('New Emergency PIN (4 to 6 digits)').fill('7319');
    await pinCard.getByLabel('Confirm New Emergency PIN').fill('7319');
    await pinCard.getByRole('button', { name: 'Update Emergency PIN' }).click();
    await pinCard.getByText('Could not save the PIN on this device.').waitFor();
    assert.equal(await main.locator('.toast').count(), 0);
    await main.evaluate(() => {
      for (const key of Object.keys(localStorage)) if (key.startsWith('nuvelo_test_fill_')) localStorage.removeItem(key);
    });
    await pinCard.getByLabel('New Emergency PIN (4 to 6 digits)').fill('7319');
    await pinCard.getByLabel('Confirm New Emergency PIN').fill('7319');
    const saved = await toastAfter(main, () => pinCard.getByRole('button', { name: 'Update Emergency PIN' }).click());
    assert.equal(saved, 'Emergency Attendance PIN updated successfully');
    await pinCard.getByText('Custom PIN Active').waitFor();
    await pinCard.getByRole('button', { name: 'Reset to Default (2580)' }).click();
    await main.getByRole('dialog', { name: 'Reset Emergency PIN' }).waitFor();
    await shoot(main, 'dialog-reset-pin');
    const reset = await toastAfter(main, () =>
      main.getByRole('dialog', { name: 'Reset Emergency PIN' }).getByRole('button', { name: 'Reset PIN' }).click(),
    );
    assert.equal(reset, 'Emergency Attendance PIN reset to default (2580)');
  });

  await t.test('the inactivity lock signs out after its minutes without input', async () => {
    await openTab(main, 'kiosk');
    await main.getByLabel('Inactivity Auto-Lock Timer').selectOption('5');
    const saved = await toastAfter(main, () => main.getByRole('button', { name: 'Save Session Lock Policy' }).click());
    assert.equal(saved, 'Workspace preferences updated successfully');
    assert.equal((await snapshotOf(app)).settings.inactivityLockMinutes, 5);
    await main.clock.install();
    await main.reload();
    await main.locator('.shell').waitFor({ timeout: 30000 });
    await main.clock.runFor(4 * 60_000);
    assert.equal(await main.locator('.shell').count(), 1);
    await main.clock.runFor(60_000 + 5_000);
    await main.getByText('Signed out after 5 minutes without activity.').waitFor({ timeout: 30000 });
    assert.equal(await main.evaluate(() => localStorage.getItem('nuvelo_session_token')), null);
  });
});
