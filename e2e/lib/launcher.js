// Starts the real nuvelo-hr binary for end-to-end tests and connects to its web views over the
// DevTools protocol.
//
//   const app = await launchApp({ webRoot: fixturePages() });
//   const main = await app.page('main');
//   const envelope = await app.request('main', 'boot', {});
//   await app.stop();
//
// Every launch gets its own temporary folder (data directory, web storage, dialog answers) and
// a free debugging port; the window shell runs offscreen, so no display is needed.
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');

/** The binary under test: $NUVELO_BINARY, else build/nuvelo-hr of this checkout. */
export const binaryPath = process.env.NUVELO_BINARY ?? path.join(repoRoot, 'build', 'nuvelo-hr');

/** A folder of fixture pages under tests/e2e-pages (the default bridge fixture without a name). */
export function fixturePages(name = '') {
  return path.join(repoRoot, 'tests', 'e2e-pages', name);
}

/** Resolves when `predicate()` returns a truthy value (which it returns); rejects on timeout. */
export async function waitFor(predicate, { timeout = 15000, interval = 50, what = 'condition' } = {}) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const value = await predicate();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`Timed out after ${timeout} ms waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, interval));
  }
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.unref();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

/** Whether a debugging endpoint answers on `port`. */
export async function devToolsReady(port) {
  try {
    const response = await fetch(`http://127.0.0.1:${port}/json/version`);
    return response.ok;
  } catch {
    return false;
  }
}

/**
 * @typedef {object} LaunchOptions
 * @property {string} [webRoot] folder served as app://localhost/ (default: $NUVELO_WEB_ROOT, else
 *   the embedded UI)
 * @property {string} [dataDir] data directory (default: a fresh temporary folder)
 * @property {unknown[]} [dialogAnswers] scripted answers for native dialogs, in order
 * @property {string} [chromiumFlags] extra Chromium flags (QTWEBENGINE_CHROMIUM_FLAGS)
 * @property {string[]} [args] extra command-line arguments
 * @property {Record<string, string>} [env] extra environment variables
 * @property {number} [startTimeout] milliseconds to wait for the debugging endpoint
 * @property {string} [binary] the program to start (default: `binaryPath`)
 */

/** Starts the application. @param {LaunchOptions} options @returns {Promise<App>} */
export async function launchApp(options = {}) {
  const home = await mkdtemp(path.join(tmpdir(), 'nuvelo-e2e-'));
  try {
    for (let attempt = 1; ; attempt++) {
      try {
        return await startOnce(home, options);
      } catch (error) {
        // Another process may have taken the port between choosing and binding it.
        if (!(error instanceof PortTaken) || attempt === 3) throw error;
      }
    }
  } catch (error) {
    await rm(home, { recursive: true, force: true });
    throw error;
  }
}

class PortTaken extends Error {}

async function startOnce(home, options) {
  const binary = options.binary ?? binaryPath;
  if (!existsSync(binary)) throw new Error(`No binary at ${binary}; build it first`);
  const port = await freePort();
  const dataDir = options.dataDir ?? path.join(home, 'data');
  const env = {
    ...process.env,
    HOME: home,
    XDG_CONFIG_HOME: path.join(home, 'config'),
    XDG_DATA_HOME: path.join(home, 'share'),
    XDG_CACHE_HOME: path.join(home, 'cache'),
    QT_QPA_PLATFORM: 'offscreen',
    QTWEBENGINE_REMOTE_DEBUGGING: `127.0.0.1:${port}`,
    ...options.env,
  };
  if (process.getuid?.() === 0) env.QTWEBENGINE_DISABLE_SANDBOX = '1';
  if (options.chromiumFlags) env.QTWEBENGINE_CHROMIUM_FLAGS = options.chromiumFlags;
  if (options.dialogAnswers) {
    const file = path.join(home, 'dialog-answers.json');
    await writeFile(file, JSON.stringify(options.dialogAnswers));
    env.NUVELO_DIALOG_ANSWERS = file;
  }
  // $NUVELO_WEB_ROOT serves a freshly built client (ui/dist) without rebuilding the binary.
  const webRoot = options.webRoot ?? process.env.NUVELO_WEB_ROOT;
  const args = ['--data-dir', dataDir, ...(webRoot ? ['--web-root', webRoot] : [])];
  args.push(...(options.args ?? []));

  const child = spawn(binary, args, { cwd: home, env, stdio: ['ignore', 'pipe', 'pipe'] });
  const output = { stdout: '', stderr: '' };
  child.stdout.on('data', (chunk) => (output.stdout += chunk));
  child.stderr.on('data', (chunk) => (output.stderr += chunk));
  const exited = new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal })));
  let exit = null;
  exited.then((status) => (exit = status));

  try {
    await waitFor(
      () => {
        if (output.stderr.includes('Cannot start http server for devtools')) throw new PortTaken();
        if (exit) throw new Error(`nuvelo-hr exited early (${JSON.stringify(exit)}):\n${output.stderr}`);
        return devToolsReady(port);
      },
      { timeout: options.startTimeout ?? 30000, interval: 100, what: 'the debugging endpoint' },
    );
    const browser = await chromium.connectOverCDP(`http://127.0.0.1:${port}`, { noDefaults: true });
    return new App({ child, browser, exited, output, home, dataDir, port });
  } catch (error) {
    child.kill('SIGKILL');
    await exited;
    throw error;
  }
}

export class App {
  constructor({ child, browser, exited, output, home, dataDir, port }) {
    this.child = child;
    this.browser = browser;
    this.exited = exited;
    this.output = output;
    this.home = home;
    this.dataDir = dataDir;
    this.port = port;
  }

  /** Everything the process wrote to its error stream so far. */
  get stderr() {
    return this.output.stderr;
  }

  /** Pages of all windows (and hidden helper pages such as the print page). */
  allPages() {
    return this.browser.contexts().flatMap((context) => context.pages());
  }

  /** The pages whose bridge reports `label`, right now. */
  async pagesOf(label) {
    const found = [];
    for (const page of this.allPages()) {
      if (page.isClosed()) continue;
      // A page can be stuck (a paused popup, a page mid-navigation): do not wait on it for long.
      const own = await Promise.race([
        page.evaluate(() => window.nuveloHost?.label).catch(() => undefined),
        delay(2000),
      ]);
      if (own === label) found.push(page);
    }
    return found;
  }

  /** The page of the window `label`, waiting until it exists and its bridge is defined. */
  async page(label, { timeout = 15000 } = {}) {
    const pages = await waitFor(async () => {
      const found = await this.pagesOf(label);
      return found.length > 0 ? found : null;
    }, { timeout, what: `the ${label} window` });
    return pages[0];
  }

  /** Sends one request through the bridge of window `label`; resolves with the envelope. */
  async request(label, method, payload) {
    const page = await this.page(label);
    return page.evaluate(([m, p]) => window.nuveloHost.request(m, p), [method, payload]);
  }

  /**
   * Starts a request in window `label` without waiting for its envelope: for actions that close
   * the calling window, whose page may be gone before the answer arrives.
   */
  async send(label, method, payload) {
    const page = await this.page(label);
    // Started after evaluate() has returned, so the page may go away at once.
    await page.evaluate(([m, p]) => {
      setTimeout(() => window.nuveloHost.request(m, p).catch(() => {}), 0);
    }, [method, payload]);
  }

  /** Ends the process (SIGTERM, then SIGKILL after `timeout`) and removes its temporary folder. */
  async stop({ timeout = 10000, keepFiles = false } = {}) {
    await this.browser.close().catch(() => {});
    let status = await Promise.race([this.exited, delay(0)]);
    if (!status) {
      this.child.kill('SIGTERM');
      status = await Promise.race([this.exited, delay(timeout)]);
      if (!status) {
        this.child.kill('SIGKILL');
        status = await this.exited;
      }
    }
    if (!keepFiles) await rm(this.home, { recursive: true, force: true });
    return status;
  }
}

function delay(ms) {
  return new Promise((resolve) => setTimeout(() => resolve(null), ms));
}
