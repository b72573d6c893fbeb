// Software updates end to end: the program built for a loopback update server and a key made by
// minisign (nuvelo-hr-update-fixture, see tests/desktop/CMakeLists.txt) checks, shows the
// server's release notes, installs a release signed with the real minisign tool over its own
// file and restarts into it. The start-up check obeys "Check for updates on application launch".
// A program started in place of a running one waits for it to end before it opens anything.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { existsSync, readFileSync, readlinkSync, readdirSync } from 'node:fs';
import { chmod, copyFile, mkdir, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { chromium } from 'playwright-core';
import { devToolsReady, launchApp, repoRoot, waitFor } from '../lib/launcher.js';
import { toastAfter } from '../lib/screens.js';
import { markTourSeen, seededUserIds, seedWorkspace, signInThroughUi } from '../lib/seed.js';

const fixtureFile =
  process.env.NUVELO_UPDATE_FIXTURE ?? path.join(repoRoot, 'build', 'tests', 'desktop', 'update-fixture', 'fixture.json');
const webRoot = process.env.NUVELO_WEB_ROOT ?? path.join(repoRoot, 'ui', 'dist');
const artifacts = path.join(repoRoot, 'e2e', 'artifacts', 'settings');
const release = '1.1.0';
const notes = 'Payslips print in two languages.\n<b>Not markup</b> — shown as text.';

/** A loopback update server: fixed answers by path, and the paths it was asked for. */
async function updateServer(port) {
  const routes = new Map();
  const asked = [];
  const server = createServer((request, response) => {
    asked.push(request.url);
    const route = routes.get(request.url) ?? { status: 404, body: 'not found' };
    response.writeHead(route.status, { 'Content-Length': Buffer.byteLength(route.body ?? '') });
    response.end(route.body ?? '');
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', resolve);
  });
  return { routes, asked, close: () => new Promise((resolve) => server.close(resolve)) };
}

function endpoint(channel) {
  return `/api/software/updates/hr/${channel}/linux/x86_64/1.0.0`;
}

/** PIDs of processes running `file` (their executable is that path). */
function processesOf(file) {
  const found = [];
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      if (readlinkSync(`/proc/${entry}/exe`) === file) found.push(Number(entry));
    } catch {
      // Gone, or not ours to read.
    }
  }
  return found;
}

/** Waits for the signed-in shell in `page`; a failure says what the page shows instead. */
async function shellShown(page, app) {
  try {
    await page.locator('.shell').waitFor({ timeout: 30000 });
  } catch (error) {
    const shown = await page.evaluate(() => document.body.innerText.slice(0, 400)).catch(() => '(page gone)');
    throw new Error(`${error.message}\nThe page shows: ${shown}\nThe program wrote:\n${app.stderr.slice(-3000)}`);
  }
}

test('an update signed with minisign is found, shown, installed and restarted into', async (t) => {
  if (process.platform !== 'linux' || process.arch !== 'x64') {
    t.skip('the fixture release is published for linux-x86_64 only');
    return;
  }
  if (!existsSync(fixtureFile)) {
    t.skip(`no update fixture at ${fixtureFile}; build the tests (cmake --build build)`);
    return;
  }
  const fixture = JSON.parse(readFileSync(fixtureFile, 'utf8'));
  const work = await mkdtemp(path.join(tmpdir(), 'nuvelo-update-'));
  t.after(() => rm(work, { recursive: true, force: true }));

  // The installed program is a copy the update may replace; the package is that program with a
  // marker appended (an executable file still), signed by the real minisign tool.
  const installed = path.join(work, 'app', 'nuvelo-hr');
  await mkdir(path.dirname(installed));
  await copyFile(fixture.binary, installed);
  await chmod(installed, 0o755);
  const packageFile = path.join(work, 'nuvelo-hr-1.1.0');
  await writeFile(packageFile, Buffer.concat([await readFile(fixture.binary), Buffer.from(`\nnuvelo-hr ${release}\n`)]));
  execFileSync(fixture.minisign, ['-S', '-s', fixture.secretKey, '-m', packageFile, '-t', `nuvelo-hr ${release}`], {
    stdio: 'ignore',
  });
  const packageBytes = await readFile(packageFile);
  const packageHash = createHash('sha256').update(packageBytes).digest('hex');
  const signature = (await readFile(`${packageFile}.minisig`)).toString('base64');

  const server = await updateServer(fixture.port);
  t.after(() => server.close());
  const description = JSON.stringify({
    version: release,
    notes,
    pub_date: '2026-03-01T00:00:00Z',
    platforms: { 'linux-x86_64': { url: `http://127.0.0.1:${fixture.port}/packages/nuvelo-hr-1.1.0`, signature } },
  });
  // Only beta offers the release, so the start-up check (always stable) finds nothing to ask about.
  server.routes.set(endpoint('stable'), { status: 204 });
  server.routes.set(endpoint('beta'), { status: 200, body: description });
  server.routes.set('/packages/nuvelo-hr-1.1.0', { status: 200, body: packageBytes });

  const seeded = await seedWorkspace();
  t.after(() => rm(seeded.dataDir, { recursive: true, force: true }));
  const app = await launchApp({ binary: installed, dataDir: seeded.dataDir, webRoot });
  let relaunched = null;
  t.after(async () => {
    if (relaunched) {
      // The restarted program is not our child: end it by its id and wait until it is gone.
      try {
        process.kill(relaunched, 'SIGTERM');
        await waitFor(() => !existsSync(`/proc/${relaunched}`), { timeout: 20000, what: 'the restarted program to end' });
      } catch {
        // Already gone.
      }
    }
    await app.stop();
  });
  const main = await app.page('main');
  await main.getByLabel('Email address').waitFor({ timeout: 30000 });
  // The guided tour opens by itself for a user who has not seen it, over the panel under test.
  await markTourSeen(main, seededUserIds([seeded.snapshot]));
  await signInThroughUi(main);
  await waitFor(() => server.asked.includes(endpoint('stable')), { what: 'the start-up check', timeout: 30000 });
  const firstPid = app.child.pid;

  await t.test('the panel shows the release the beta channel offers, with its notes as text', async () => {
    await main.evaluate(() => (location.hash = '#/settings?tab=updates'));
    await main.getByText('Current Version: v1.0.0 (STABLE Channel)', { exact: false }).waitFor({ timeout: 30000 });
    const switched = await toastAfter(main, () => main.getByRole('button', { name: /Beta \/ Early Access/ }).click(), { timeout: 60000 });
    assert.equal(switched, 'Update release channel switched to: BETA');
    const found = await toastAfter(main, () => main.getByRole('button', { name: 'Check for Updates' }).click(), { timeout: 60000 });
    assert.equal(found, `New update found: Nuvelo HR v${release}`);
    assert.ok(server.asked.includes(endpoint('beta')), server.asked.join(', '));
    await main.getByText(`Current: v1.0.0 → Recommended: v${release}`, { exact: true }).waitFor();
    assert.equal(await main.locator('.settings-notes').textContent(), notes);
    assert.equal(await main.getByText('18.4 MB').count(), 0);
    await mkdir(artifacts, { recursive: true });
    for (const theme of ['light', 'dark']) {
      await main.evaluate((value) => document.documentElement.setAttribute('data-theme', value), theme);
      await main.screenshot({ path: path.join(artifacts, `update-available-${theme}.png`) });
    }
    await main.evaluate(() => document.documentElement.setAttribute('data-theme', 'light'));
  });

  await t.test('a release withdrawn before the install leaves the program up to date', async () => {
    server.routes.set(endpoint('beta'), { status: 204 });
    const toast = await toastAfter(main, () => main.getByRole('button', { name: 'Download & Install Now' }).click(), { timeout: 60000 });
    assert.equal(toast, 'Nuvelo HR is already running the latest version (v1.0.0).');
    await main.getByText("You're Running the Latest Version").waitFor();
    server.routes.set(endpoint('beta'), { status: 200, body: description });
  });

  await t.test('an unreachable server is reported', async () => {
    server.routes.set(endpoint('beta'), { status: 500, body: 'down' });
    const toast = await toastAfter(main, () => main.getByRole('button', { name: 'Check for Updates' }).click(), { timeout: 60000 });
    assert.match(toast, /^Could not reach update server: .*500/);
    server.routes.set(endpoint('beta'), { status: 200, body: description });
  });

  await t.test('turning off the start-up check is obeyed by the next start', async () => {
    await main.getByLabel('Check for updates on application launch').uncheck();
    assert.equal(await main.evaluate(() => localStorage.getItem('nuvelo_auto_check_updates')), 'false');
  });

  await t.test('the signed release is installed over the program, which restarts into it', async () => {
    const found = await toastAfter(main, () => main.getByRole('button', { name: 'Check for Updates' }).click(), { timeout: 60000 });
    assert.equal(found, `New update found: Nuvelo HR v${release}`);
    const stableChecks = server.asked.filter((url) => url === endpoint('stable')).length;
    await main.getByRole('button', { name: 'Download & Install Now' }).click();
    let status = null;
    app.exited.then((exit) => (status = exit));
    await waitFor(() => status, { timeout: 120000, what: 'the program to exit to restart' });
    assert.ok(server.asked.includes('/packages/nuvelo-hr-1.1.0'));
    assert.equal(createHash('sha256').update(await readFile(installed)).digest('hex'), packageHash);

    await waitFor(() => devToolsReady(app.port), { timeout: 60000, interval: 250, what: 'the restarted program' });
    const [pid] = processesOf(installed);
    relaunched = pid ?? null;
    assert.ok(pid && pid !== firstPid, `restarted as a new process (${pid} after ${firstPid})`);
    const browser = await chromium.connectOverCDP(`http://127.0.0.1:${app.port}`, { noDefaults: true });
    t.after(() => browser.close().catch(() => {}));
    const page = await waitFor(
      async () => {
        for (const candidate of browser.contexts().flatMap((context) => context.pages())) {
          const label = await candidate.evaluate(() => window.nuveloHost?.label).catch(() => undefined);
          if (label === 'main') return candidate;
        }
        return null;
      },
      { timeout: 30000, what: 'the main window after the restart' },
    );
    // The remembered sign-in resumes in the new program.
    await shellShown(page, app);
    // The restarted program inherits this test's error stream and says there that it read the
    // preference and skipped the check.
    await waitFor(() => app.stderr.includes('Start-up update check is turned off in the settings'), {
      timeout: 30000,
      what: 'the restarted program to read the start-up check preference',
    });
    assert.equal(server.asked.filter((url) => url === endpoint('stable')).length, stableChecks, 'a start-up check ran');
  });
});

test('a program started in place of a running one waits for it to end, then resumes its sign-in', async (t) => {
  const seeded = await seedWorkspace();
  t.after(() => rm(seeded.dataDir, { recursive: true, force: true }));
  const first = await launchApp({ dataDir: seeded.dataDir, webRoot });
  t.after(() => first.stop());
  const main = await first.page('main');
  await markTourSeen(main, seededUserIds([seeded.snapshot]));
  await signInThroughUi(main);

  // Started the way a restart starts it: told which process it replaces.
  let opened = false;
  const second = launchApp({
    dataDir: seeded.dataDir,
    webRoot,
    env: { NUVELO_RESTARTED_FROM: String(first.child.pid) },
    startTimeout: 60000,
  }).then((app) => {
    opened = true;
    return app;
  });
  t.after(async () => (await second.catch(() => null))?.stop());
  await new Promise((resolve) => setTimeout(resolve, 3000));
  assert.equal(opened, false, 'the new program opened its windows while the old one still ran');

  // Page storage the old program still held would be empty in the new one: no remembered sign-in.
  await first.stop();
  const app = await second;
  await shellShown(await app.page('main', { timeout: 30000 }), app);
});
