// Driving the client's screens in end-to-end tests: routes, themes, toasts, screenshots.
import { mkdir } from 'node:fs/promises';
import path from 'node:path';
import { repoRoot, waitFor } from './launcher.js';
import { markTourSeen, signInThroughUi } from './seed.js';

/** Opens `route` (e.g. "/payroll") and waits for the screen root `data-screen="area"`. */
export async function openRoute(page, route, area) {
  await page.evaluate((hash) => {
    window.location.hash = hash;
  }, `#${route}`);
  await page.locator(`[data-screen="${area}"]`).waitFor({ timeout: 30000 });
}

/** Switches the theme with the shell's own switch, also while a dialog covers it. */
export async function chooseTheme(page, theme) {
  await page
    .getByRole('button', { name: theme === 'dark' ? 'Dark' : 'Light' })
    .first()
    .evaluate((button) => button.click());
  await waitFor(async () => (await page.evaluate(() => document.documentElement.dataset.theme)) === theme, {
    what: `the ${theme} theme`,
  });
}

/** Screenshots of the window in the light and the dark theme into e2e/artifacts/<area>/<name>-<theme>.png. */
export async function screenshotThemes(page, area, name) {
  const folder = path.join(repoRoot, 'e2e', 'artifacts', area);
  await mkdir(folder, { recursive: true });
  // Tables that a click scrolled sideways show from their first column.
  await page.evaluate(() => document.querySelectorAll('.data-table').forEach((table) => table.scrollTo({ left: 0 })));
  for (const theme of ['light', 'dark']) {
    await chooseTheme(page, theme);
    // A role that may not change settings is told so by a toast; it is not part of the screen.
    const dismiss = page.getByRole('button', { name: 'Dismiss notification' });
    if (await dismiss.waitFor({ timeout: 600 }).then(() => true, () => false)) {
      await dismiss.evaluate((button) => button.click()).catch(() => {});
    }
    await page.waitForTimeout(300); // let transitions settle
    await page.screenshot({ path: path.join(folder, `${name}-${theme}.png`) });
  }
  await chooseTheme(page, 'light');
}

/** The text of the toast now shown (role status, or alert for an error), or null. */
export async function toastNow(page) {
  const toast = page.locator('.toast');
  if ((await toast.count()) === 0) return null;
  return { text: (await toast.locator('span').textContent())?.trim(), error: (await toast.getAttribute('role')) === 'alert' };
}

/** The text of the toast that appears (status or alert) after `action`; toasts shown before are dismissed first. */
export async function toastAfter(page, action, { timeout = 30000 } = {}) {
  await page.evaluate(() => document.querySelectorAll('.toast .icon-button').forEach((button) => button.click()));
  await action();
  const toast = page.locator('.toast');
  await toast.first().waitFor({ timeout });
  return (await toast.first().textContent()).trim();
}

/** Waits for the toast `text` (an error when `error`) and dismisses it. */
export async function expectToast(page, text, { error = false } = {}) {
  await waitFor(async () => {
    const toast = await toastNow(page);
    return toast && toast.text === text && toast.error === error;
  }, { what: `the toast "${text}"`, timeout: 20000 });
  await page.getByRole('button', { name: 'Dismiss notification' }).click();
}

/** Sends a request through the page's own bridge, past the client store (as another window would). */
export async function bridge(page, method, payload = {}) {
  const envelope = await page.evaluate(([m, p]) => window.nuveloHost.request(m, p), [method, payload]);
  if (!envelope.ok) throw new Error(`${method}: ${envelope.error}`);
  return envelope.data;
}

/**
 * Waits for the started window to show the sign-in screen or (a remembered sign-in resumed) the
 * shell, and signs in as `user` (the administrator by default) when asked to. The guided tour is
 * marked seen for `tourSeenBy` (user ids) first, so that it does not open over the test.
 */
export async function signInWhenAsked(page, user, tourSeenBy = []) {
  const shell = page.locator('.shell');
  const email = page.getByLabel('Email address');
  await waitFor(async () => (await shell.isVisible().catch(() => false)) || (await email.isVisible().catch(() => false)), {
    timeout: 30000,
    what: 'the sign-in screen or the shell',
  });
  await markTourSeen(page, tourSeenBy);
  if (!(await shell.isVisible())) await signInThroughUi(page, user);
}
