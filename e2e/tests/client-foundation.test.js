// The client foundation on the real binary with the embedded UI: splash, sign-up, first-time
// organization setup, the shell, session resumption after a restart, sign-out and sign-in,
// keyboard navigation, right-to-left layout and the error page. Screenshots of each screen in
// both themes go to e2e/artifacts/client/.
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import path from 'node:path';
import { test } from 'node:test';
import { launchApp, repoRoot, waitFor } from '../lib/launcher.js';

const artifacts = path.join(repoRoot, 'e2e', 'artifacts', 'client');
const admin = { name: 'Amara Perera', company: 'Lanka Tea Traders', email: 'amara@lankatea.lk', password: 'tea-leaf-42' };

async function screenshot(page, name) {
  await mkdir(artifacts, { recursive: true });
  await page.waitForTimeout(300); // let transitions settle
  await page.screenshot({ path: path.join(artifacts, `${name}.png`) });
}

const breadcrumb = (page) => page.locator('.breadcrumb strong').textContent();

async function chooseTheme(page, theme) {
  await page.getByRole('button', { name: theme === 'dark' ? 'Dark' : 'Light' }).first().click();
  await waitFor(async () => (await page.evaluate(() => document.documentElement.dataset.theme)) === theme, {
    what: `the ${theme} theme`,
  });
}

test('a new workspace from the splash to the shell, then resumed after a restart', async (t) => {
  const first = await launchApp();
  const dataDir = first.dataDir;
  t.after(() => first.stop());

  await t.test('the splash shows its status and hands over to the main window', async () => {
    const splash = await first.page('splashscreen');
    await splash.getByText('Human Resource').waitFor();
    await waitFor(() => splash.evaluate(() => document.visibilityState === 'visible'), { what: 'the splash to show' });
    // The version is the program's own (what boot reports), and no text claims encryption.
    await splash.getByText('Version 1.0.0').waitFor();
    assert.doesNotMatch(await splash.locator('body').innerText(), /ncrypt|0\.2\.0/);
    await screenshot(splash, 'splash-light');
    await splash.keyboard.press('Enter');
    await waitFor(async () => (await first.pagesOf('splashscreen')).length === 0, { what: 'the splash to close' });
    const main = await first.page('main');
    await waitFor(() => main.evaluate(() => document.visibilityState === 'visible'), { what: 'the main window' });
  });

  await t.test('sign-up of the first administrator leads to the organization setup', async () => {
    const main = await first.page('main');
    await main.getByText('Create workspace.').waitFor();
    await chooseTheme(main, 'light');
    await screenshot(main, 'sign-up-light');
    await chooseTheme(main, 'dark');
    await screenshot(main, 'sign-up-dark');
    await main.getByLabel('Your full name').fill(admin.name);
    await main.getByLabel('Organization').fill(admin.company);
    await main.getByLabel('Work email').fill(admin.email);
    await main.locator('#signup-password').fill(admin.password);
    await main.locator('#signup-confirm').fill(admin.password);
    await main.getByRole('button', { name: /Create account and workspace/ }).click();
    await main.getByText('Register your organization').waitFor();
    assert.equal(await main.getByLabel(/Legal Organization/).inputValue(), admin.company);
    const stored = await main.evaluate(() => localStorage.getItem('nuvelo_session_token'));
    assert.match(stored ?? '', /^wvqxij_xpt_[0-9a-f-]{36}$/);
  });

  await t.test('the setup shows the service refusal of a five-character phone and stays', async () => {
    const main = await first.page('main');
    const setupText = await main.locator('body').innerText();
    assert.match(setupText, /Offline SQLite database on this PC/);
    assert.match(setupText, /Stored strictly in your local database/);
    assert.doesNotMatch(setupText, /ncrypt/);
    await chooseTheme(main, 'light');
    await screenshot(main, 'setup-light');
    await chooseTheme(main, 'dark');
    await screenshot(main, 'setup-dark');
    await main.getByLabel(/Contact Phone Number/).fill('12-34');
    await main.getByLabel(/Office \/ Headquarters Location/).fill('42 Galle Road, Colombo 03');
    await main.getByRole('button', { name: 'Complete Registration & Launch Workspace' }).click();
    const banner = main.getByRole('alert');
    await banner.waitFor();
    assert.equal((await banner.textContent())?.trim(), 'companyPhone: enter 6–40 characters');
    assert.equal(await main.getByText('Register your organization').count(), 1);
  });

  await t.test('a valid phone completes the setup and opens the shell', async () => {
    const main = await first.page('main');
    await main.getByLabel(/Contact Phone Number/).fill('+94 11 234 5678');
    await main.getByRole('button', { name: 'Complete Registration & Launch Workspace' }).click();
    await main.getByText('All changes saved locally').waitFor();
    assert.equal(await main.locator('.company-button strong').textContent(), admin.company);
    // A new user meets the guided tour once; closing it marks it seen.
    const tour = main.getByRole('dialog', { name: 'Real-time Workspace Overview' });
    await tour.waitFor();
    await main.keyboard.press('Escape');
    await tour.waitFor({ state: 'detached' });
    const seen = await main.evaluate(() => Object.keys(localStorage).filter((key) => key.startsWith('nuvelo_tutorial_seen_')));
    assert.equal(seen.length, 1);
    await screenshot(main, 'shell-dark');
    await chooseTheme(main, 'light');
    await screenshot(main, 'shell-light');
  });

  await t.test('Ctrl+digit follows the Administrator navigation', async () => {
    const main = await first.page('main');
    await main.locator('.breadcrumb').click();
    for (const [digit, label] of [['7', 'Payroll'], ['2', 'Employees'], ['1', 'Overview']]) {
      await main.keyboard.press(`Control+${digit}`);
      await waitFor(async () => (await breadcrumb(main)) === label, { what: `Ctrl+${digit} to open ${label}` });
    }
  });

  await t.test('an unknown fragment shows the error page', async () => {
    const main = await first.page('main');
    await main.evaluate(() => {
      window.location.hash = '#/nowhere';
    });
    await main.getByText('Error · Workspace recovery').waitFor();
    assert.equal(await breadcrumb(main), 'Settings');
    await main.evaluate(() => {
      window.location.hash = '#/';
    });
  });

  const main = await first.page('main');
  await chooseTheme(main, 'dark');
  await first.stop({ keepFiles: true });
  const second = await launchApp({ dataDir });
  t.after(() => second.stop());

  await t.test('after a restart the stored sign-in is resumed without the sign-in screen', async () => {
    const splash = await second.page('splashscreen');
    await splash.getByText('Human Resource').waitFor();
    await waitFor(() => splash.evaluate(() => document.visibilityState === 'visible'), { what: 'the splash to show' });
    assert.equal(await splash.evaluate(() => document.documentElement.dataset.theme), 'dark');
    await screenshot(splash, 'splash-dark');
    await splash.keyboard.press('Escape');
    const main = await second.page('main');
    await main.getByText('All changes saved locally').waitFor({ timeout: 20000 });
    assert.equal(await main.getByText('Welcome back.').count(), 0);
  });

  await t.test('sign-out returns to the sign-in screen, a wrong password is refused', async () => {
    const main = await second.page('main');
    await main.getByRole('link', { name: 'Sign out' }).click();
    await main.getByText('Welcome back.').waitFor();
    assert.equal(await main.evaluate(() => localStorage.getItem('nuvelo_session_token')), null);
    await chooseTheme(main, 'light');
    await screenshot(main, 'sign-in-light');
    await chooseTheme(main, 'dark');
    await screenshot(main, 'sign-in-dark');
    await main.getByLabel('Email address').fill(admin.email);
    await main.locator('#login-password').fill('not-the-password');
    await main.getByRole('button', { name: /Sign in to workspace/ }).click();
    const alert = main.getByRole('alert');
    await alert.waitFor();
    assert.equal((await alert.textContent())?.trim(), 'Email or password is incorrect');
    await main.locator('#login-password').fill(admin.password);
    await main.getByRole('button', { name: /Sign in to workspace/ }).click();
    await main.getByText('All changes saved locally').waitFor();
  });

  await t.test('Arabic flips the layout to right to left', async () => {
    const main = await second.page('main');
    // The language tab of the settings screen is later work; the device preference it writes
    // is set directly here.
    await main.evaluate(() => {
      localStorage.setItem('nuvelo_language', 'ar');
      localStorage.removeItem('nuvelo_layout_dir');
    });
    await main.reload();
    await main.getByText('All changes saved locally').waitFor();
    assert.deepEqual(await main.evaluate(() => [document.documentElement.dir, document.documentElement.lang]), ['rtl', 'ar']);
    const sidebar = await main.locator('.sidebar').boundingBox();
    const width = await main.evaluate(() => window.innerWidth);
    assert.ok(sidebar && sidebar.x > width / 2, 'the sidebar moves to the right-hand side');
    assert.equal(await main.locator('.nav-item').first().textContent(), 'نظرة عامة');
    await screenshot(main, 'shell-arabic');
  });
});
