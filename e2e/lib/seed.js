// Seeds workspaces for end-to-end tests through the real binary's headless mode, then starts the
// application on the seeded data directory and signs in through the real sign-in screen.
//
//   const { app, main, envelopes } = await launchSeeded(t, { requests: [...] });
//
// `requests` are headless request lines ({ method, payload, window?, dialogs? }); they run after
// the first administrator signed up and the organization was set up.
import { spawn } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { binaryPath, launchApp, waitFor } from './launcher.js';

export const administrator = {
  name: 'Ada Admin',
  email: 'ada@example.com',
  company: 'Example Trading',
  password: 'correct horse battery staple',
};

/** A `saveEmployee` request line for a Finance analyst; `change` overrides any field. */
export function employeeRequest(firstName, lastName, change = {}) {
  return {
    method: 'saveEmployee',
    payload: {
      firstName,
      lastName,
      email: `${firstName.toLowerCase()}@example.com`,
      department: 'Finance',
      title: 'Analyst',
      type: 'Full-time',
      status: 'Active',
      hireDate: '2024-01-15',
      location: 'Head office',
      phone: '',
      ...change,
    },
  };
}

/**
 * Runs `requests` through `nuvelo-hr --headless --data-dir dataDir`, one line each; resolves with
 * one envelope per request, in order.
 */
export function headless(dataDir, requests, { env = {} } = {}) {
  return new Promise((resolve, reject) => {
    const child = spawn(binaryPath, ['--headless', '--data-dir', dataDir], {
      env: { ...process.env, ...env },
      stdio: ['pipe', 'pipe', 'pipe'],
    });
    let out = '';
    let err = '';
    child.stdout.on('data', (chunk) => (out += chunk));
    child.stderr.on('data', (chunk) => (err += chunk));
    child.on('error', reject);
    child.on('exit', (code) => {
      const lines = out.split('\n').filter((line) => line.trim().length > 0);
      if (code !== 0 || lines.length !== requests.length) {
        reject(new Error(`headless run failed (exit ${code}, ${lines.length}/${requests.length} replies):\n${err}`));
        return;
      }
      resolve(lines.map((line) => JSON.parse(line)));
    });
    child.stdin.end(requests.map((request) => JSON.stringify(request)).join('\n') + '\n');
  });
}

/** The settings record of a set-up organization (as the first-time setup leaves it). */
export function setUpSettings(settings, change = {}) {
  return {
    ...settings,
    companyRegistrationNo: 'PV 00012345',
    companyAddress: '12 Galle Road, Colombo 03',
    companyPhone: '+94 11 234 5678',
    organizationSetupComplete: true,
    ...change,
  };
}

/**
 * A data directory with the first administrator signed up, the organization set up, and then
 * `requests` run. Resolves with the directory and the envelopes of `requests` (each must be ok
 * unless `allowFailures`).
 */
export async function seedWorkspace({ dataDir, requests = [], settings = {}, allowFailures = false } = {}) {
  const dir = dataDir ?? (await mkdtemp(path.join(tmpdir(), 'nuvelo-seed-')));
  const [signup] = await headless(dir, [{ method: 'signup', payload: administrator }]);
  if (!signup.ok) throw new Error(`signup: ${signup.error}`);
  const login = { method: 'login', payload: { email: administrator.email, password: administrator.password } };
  const setup = { method: 'settings', payload: setUpSettings(signup.data.settings, settings) };
  const envelopes = await headless(dir, [login, setup, ...requests]);
  const failed = envelopes.findIndex((envelope) => !envelope.ok);
  if (failed >= 0 && !allowFailures) {
    throw new Error(`seed request ${failed} (${[login, setup, ...requests][failed].method}): ${envelopes[failed].error}`);
  }
  return { dataDir: dir, envelopes: envelopes.slice(2), snapshot: envelopes[1].data };
}

/** Signs in through the sign-in screen of `page` and waits for the application shell. */
export async function signInThroughUi(page, { email = administrator.email, password = administrator.password } = {}) {
  await page.getByLabel('Email address').fill(email, { timeout: 30000 });
  await page.getByLabel('Password', { exact: true }).fill(password);
  await page.getByRole('button', { name: 'Sign in to workspace' }).click();
  await page.locator('.shell').waitFor({ timeout: 30000 });
}

/** Ids of the users named in seed replies (an administrator's snapshots list every user). */
export function seededUserIds(snapshots) {
  const ids = new Set();
  for (const data of snapshots) {
    if (data?.user?.id) ids.add(data.user.id);
    for (const user of data?.users ?? []) ids.add(user.id);
  }
  return [...ids];
}

/**
 * Marks the guided tour as seen for `userIds` in the page's storage, so that it does not open by
 * itself over a test after sign-in.
 */
export async function markTourSeen(page, userIds) {
  await page.evaluate((ids) => {
    for (const id of ids) localStorage.setItem(`nuvelo_tutorial_seen_${id}`, 'true');
  }, userIds);
}

/**
 * Seeds a workspace (see `seedWorkspace`), starts the application on it and signs in as
 * `user` (the administrator by default). Stops the application and removes the folder after
 * the test `t`. The guided tour, which opens by itself for a user who has not seen it, is marked
 * seen for every seeded user unless `tour` is true.
 */
export async function launchSeeded(t, { user, launch = {}, tour = false, ...seed } = {}) {
  const seeded = await seedWorkspace(seed);
  const app = await launchApp({ ...launch, dataDir: seeded.dataDir });
  t.after(async () => {
    await app.stop();
    await rm(seeded.dataDir, { recursive: true, force: true });
  });
  const main = await app.page('main');
  await waitFor(() => main.getByLabel('Email address').isVisible().catch(() => false), {
    timeout: 30000,
    what: 'the sign-in screen',
  });
  if (!tour) await markTourSeen(main, seededUserIds([seeded.snapshot, ...seeded.envelopes.map((envelope) => envelope.data)]));
  await signInThroughUi(main, user);
  return { app, main, ...seeded };
}
