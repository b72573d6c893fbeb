// Shared set-up of the time-off, expense and asset end-to-end tests: seeded people and accounts,
// navigation, screenshots in both themes and reading the service's own copy of the workspace.
import { mkdir } from 'node:fs/promises';
import path from 'node:path';
import { launchApp, repoRoot, waitFor } from '../lib/launcher.js';
import { markTourSeen, seededUserIds, signInThroughUi } from '../lib/seed.js';

export const password = 'correct horse battery staple';
export const hrManager = { name: 'Hiran Manager', email: 'hiran@example.com', password, role: 'HR Manager' };
export const auditor = { name: 'Amali Auditor', email: 'amali@example.com', password, role: 'Auditor' };

/** Settings of a set-up organization (the set-up needs an address and a phone number). */
export const organization = { companyAddress: '12 Galle Road, Colombo 03', companyPhone: '+94 11 234 5678', currency: 'LKR' };

/** A `saveEmployee` request line. */
export { employeeRequest as employee } from '../lib/seed.js';

export const createUser = (user) => ({ method: 'createUser', payload: user });

/** Opens a route of the hash router and waits for its screen. */
export async function openScreen(page, route, area) {
  await page.evaluate((hash) => {
    window.location.hash = hash;
  }, `#${route}`);
  await page.locator(`[data-screen="${area}"]`).waitFor({ timeout: 30000 });
}

/**
 * Saves a screenshot of the page in the light and the dark theme into e2e/artifacts/<area>/,
 * with `target` (a locator) scrolled into view when given.
 */
export async function screenshots(page, area, name, target) {
  const folder = path.join(repoRoot, 'e2e', 'artifacts', area);
  await mkdir(folder, { recursive: true });
  if (target) await target.scrollIntoViewIfNeeded();
  for (const theme of ['light', 'dark']) {
    await page.evaluate((value) => document.documentElement.setAttribute('data-theme', value), theme);
    await page.waitForTimeout(150);
    await page.screenshot({ path: path.join(folder, `${name}-${theme}.png`) });
  }
  await page.evaluate(() => document.documentElement.setAttribute('data-theme', 'light'));
}

/** The service's snapshot, asked through the page's bridge (not the screen's state). */
export async function serviceSnapshot(page) {
  const envelope = await page.evaluate(() => window.nuveloHost.request('snapshot', {}));
  if (!envelope.ok) throw new Error(envelope.error);
  return envelope.data;
}

/** Waits until the service's stored list under `key` satisfies `predicate`; resolves with it. */
export async function waitForStored(page, key, predicate, what) {
  return waitFor(
    async () => {
      const store = (await serviceSnapshot(page)).store ?? {};
      const list = store[key] ? JSON.parse(store[key]) : [];
      return predicate(list) ? list : null;
    },
    { timeout: 30000, interval: 250, what },
  );
}

/** Signs out through the top bar and waits for the sign-in screen. */
export async function signOut(page) {
  await page.locator('.sign-out-link').click();
  await page.getByLabel('Email address').waitFor({ timeout: 30000 });
}

/** The toast's text once one with `text` shows. */
export async function expectToast(page, text) {
  await page.locator('.toast', { hasText: text }).waitFor({ timeout: 30000 });
}

/**
 * Starts the seeded workspace and signs in as `user` (the administrator by default). A sign-in
 * remembered from an earlier run on the same data directory is signed out first. The guided tour
 * is marked seen for every seeded user, so that it does not open over the test.
 */
export async function startSignedIn(seeded, user) {
  const { dataDir } = seeded;
  const app = await launchApp({ dataDir });
  const main = await app.page('main');
  // The splash plays first; on a busy machine that takes a while.
  const shown = await waitFor(
    async () => {
      if (await main.getByLabel('Email address').isVisible().catch(() => false)) return 'sign-in';
      if (await main.locator('.shell').isVisible().catch(() => false)) return 'shell';
      return null;
    },
    { timeout: 90000, what: 'the sign-in screen or the workspace' },
  );
  if (shown === 'shell') await signOut(main);
  await markTourSeen(main, seededUserIds([seeded.snapshot, ...seeded.envelopes.map((envelope) => envelope.data)]));
  await signInThroughUi(main, user);
  return { app, main };
}
