// What the end-to-end benchmarks share: options, the benchmark workspaces, the service-only side
// in three processes, the application with the benchmark client, order statistics and the
// memory of the application's processes.
import { spawnSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { cpus, loadavg, tmpdir } from 'node:os';
import path from 'node:path';
import { launchApp, repoRoot } from '../lib/launcher.js';
import { markTourSeen } from '../lib/seed.js';

// The generated administrator (bench/workload.h).
export const admin = { id: 'a0000000-0000-4000-8000-000000000001', email: 'admin@example.com', password: 'bench-password-1' };
export const workspaceFile = 'nuvelo-human-resource.db';
export const build = path.join(repoRoot, 'build');

/** --sizes M,L --runs N --dir DIR --reuse, with the script's own defaults. */
export function options(defaults = {}) {
  const parsed = { sizes: ['M', 'L'], runs: 15, dir: path.join(tmpdir(), 'nuvelo-bench'), reuse: false, ...defaults };
  const argv = process.argv.slice(2);
  for (let i = 0; i < argv.length; i++) {
    const arg = argv[i];
    if (arg === '--reuse') parsed.reuse = true;
    else if (arg === '--sizes') parsed.sizes = argv[++i].split(',');
    else if (arg === '--runs') parsed.runs = Math.max(1, Number(argv[++i]));
    else if (arg === '--dir') parsed.dir = argv[++i];
    else if (arg === '--screens') parsed.screens = argv[++i].split(',');
    else if (arg === '--compare') parsed.compare = true;
    else throw new Error(`unknown argument ${arg}`);
  }
  return parsed;
}

export function run(command, args, cwd = repoRoot) {
  const result = spawnSync(command, args, { cwd, encoding: 'utf8', maxBuffer: 1 << 24 });
  if (result.status !== 0) throw new Error(`${command} ${args.join(' ')} failed:\n${result.stderr}`);
  return result.stdout;
}

export function stats(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return { p50: at(0.5), p95: at(0.95), min: sorted[0], max: sorted[sorted.length - 1] };
}

export function fmt(value, width = 7, digits = 1) {
  return value == null || Number.isNaN(value) ? '-'.padStart(width) : value.toFixed(digits).padStart(width);
}

export function loadLine(when) {
  const load = loadavg()[0];
  const loaded = load > cpus().length / 2 ? ' (loaded: wall-clock figures include waiting)' : '';
  console.log(`${when}: load average ${load.toFixed(1)} on ${cpus().length} CPUs${loaded}`);
}

/** A route no screen answers: a light page to navigate from. */
export const neutralRoute = '/bench-blank';

/**
 * Navigates the page (the benchmark client) to `route` and times it: from the navigation to the
 * frame in which `[data-screen=area]` is first painted (the next frame when `area` is null) and to
 * the frame after the document has settled; null fields when the root never appeared.
 */
export function navigate(main, route, area, timeoutMs) {
  return main.evaluate(
    async ({ route, area, timeoutMs }) => {
      const bench = window.nuveloBench;
      const start = performance.now();
      const drawn = area ? bench.whenDrawn(`[data-screen="${area}"]`, timeoutMs) : bench.afterNextPaint();
      window.location.hash = `#${route}`;
      const drawnAt = await drawn;
      const settledAt = drawnAt === null ? null : await bench.whenSettled(drawnAt);
      return { drawn: drawnAt === null ? null : drawnAt - start, settled: settledAt === null ? null : settledAt - start };
    },
    { route, area, timeoutMs },
  );
}

/** Checks that the programs are built and builds the benchmark client when it is missing. */
export function prepare() {
  for (const binary of ['nuvelo-hr', 'nuvelo-bench', 'nuvelo-bench-generate']) {
    if (!existsSync(path.join(build, binary))) throw new Error(`build/${binary} is missing; build first`);
  }
  if (!existsSync(path.join(repoRoot, 'ui', 'dist-bench', 'index.html'))) {
    run('npm', ['run', '--silent', 'build:bench'], path.join(repoRoot, 'ui'));
  }
  console.log(`display: ${process.env.DISPLAY ? `X (${process.env.DISPLAY})` : 'offscreen'}`);
}

/** The benchmark workspace of `size` (generated unless --reuse finds it): its database file. */
export function workspaceTemplate(size, opts) {
  const dir = path.join(opts.dir, size);
  const template = path.join(dir, workspaceFile);
  if (!opts.reuse || !existsSync(template)) {
    mkdirSync(dir, { recursive: true });
    run(path.join(build, 'nuvelo-bench-generate'), [size, dir, '7']);
  }
  return template;
}

/** A fresh data directory holding a copy of the workspace `template`. */
export function freshCopy(template) {
  const dir = mkdtempSync(path.join(tmpdir(), 'nuvelo-bench-run-'));
  copyFileSync(template, path.join(dir, workspaceFile));
  return dir;
}

/** build/nuvelo-bench --workspace on a fresh copy of `template`: its JSON line. */
export function serviceRun(template, args) {
  const serviceDir = freshCopy(template);
  try {
    const output = run(path.join(build, 'nuvelo-bench'), ['--workspace', serviceDir, ...args]);
    return JSON.parse(output.trim().split('\n').pop());
  } finally {
    rmSync(serviceDir, { recursive: true, force: true });
  }
}

/**
 * The service side in three processes, one before `app()` and two after; per figure the middle
 * of the three medians counts: on a shared machine one process can run markedly slower than
 * another with the same code, and a single one would make the ratio a draw. app() gets the
 * first process's line. Returns
 * { service: {figure: middle, figure + 'Processes': [three]}, app: what app() returned }.
 */
export async function besideService(template, serviceArgs, app) {
  const runs = [serviceRun(template, serviceArgs)];
  const appResult = await app(runs[0]);
  runs.push(serviceRun(template, serviceArgs), serviceRun(template, serviceArgs));
  const service = { ...runs[0] };
  for (const [key, value] of Object.entries(runs[0])) {
    if (typeof value !== 'number') continue;
    const three = runs.map((r) => r[key]);
    service[key] = [...three].sort((a, b) => a - b)[1];
    service[`${key}Processes`] = three;
  }
  return { service, app: appResult };
}

/** Starts the application with the benchmark client on a copy of `template`. */
export async function launchBenchApp(template, env = {}) {
  return launchBenchAppOn(freshCopy(template), env);
}

/** Starts the application with the benchmark client on the data directory `dataDir` as it is. */
export async function launchBenchAppOn(dataDir, env = {}) {
  return launchApp({
    dataDir,
    webRoot: path.join(repoRoot, 'ui', 'dist-bench'),
    startTimeout: 120000,
    // On an X display (xvfb-run) the windows are real X windows; without one, offscreen.
    env: { ...(process.env.DISPLAY ? { QT_QPA_PLATFORM: 'xcb' } : {}), ...env },
  });
}

export async function stopBenchApp(app) {
  const dataDir = app.dataDir;
  await app.stop();
  rmSync(dataDir, { recursive: true, force: true });
}

/** The main window's page at its sign-in form, the guided tour marked seen for the administrator. */
export async function signInPage(app) {
  const main = await app.page('main', { timeout: 120000 });
  await main.waitForSelector('#login-email', { timeout: 120000 });
  await markTourSeen(main, [admin.id]);
  return main;
}

/** Signs in through the sign-in form and waits for the store to hold the workspace. */
export async function signIn(app) {
  const main = await signInPage(app);
  await main.fill('#login-email', admin.email);
  await main.fill('#login-password', admin.password);
  await main.click('form.sign-in-form button[type=submit]');
  await main.waitForFunction(() => window.nuveloBench?.workspaceStore.getState().data != null, null, {
    timeout: 300000,
  });
  return main;
}

function processTree(root) {
  const children = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(ppid)) children.set(ppid, []);
      children.get(ppid).push(Number(name));
    } catch {
      // The process ended while the table was read.
    }
  }
  const found = [];
  const walk = (pid) => {
    found.push(pid);
    for (const child of children.get(pid) ?? []) walk(child);
  };
  walk(root);
  return found;
}

function statusKiB(pid, field) {
  try {
    const line = readFileSync(`/proc/${pid}/status`, 'utf8')
      .split('\n')
      .find((l) => l.startsWith(`${field}:`));
    return line ? Number(line.split(/\s+/)[1]) : 0;
  } catch {
    return 0;
  }
}

/**
 * Peak resident memory (VmHWM) of the application's processes, in MB: the host process, its
 * largest web-engine process (the main window's page), and all of them added up (each its own
 * peak, so an upper bound of the whole at any one moment).
 */
export function peakMemory(app) {
  const [host, ...engine] = processTree(app.child.pid);
  const peaks = engine.map((pid) => statusKiB(pid, 'VmHWM'));
  const mb = (kib) => kib / 1024;
  return {
    hostMB: mb(statusKiB(host, 'VmHWM')),
    pageMB: mb(Math.max(0, ...peaks)),
    allMB: mb(statusKiB(host, 'VmHWM') + peaks.reduce((a, b) => a + b, 0)),
  };
}

// CPU time (user + system) in ms from a /proc stat file: a process's (all its threads) or one
// thread's; 0 once the process has ended.
function statCpuMs(file) {
  try {
    const stat = readFileSync(file, 'utf8');
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    return (Number(fields[11]) + Number(fields[12])) * 10;
  } catch {
    return 0;
  }
}

/** CPU time (user + system) of the main thread of each of the application's processes, in ms. */
export function mainThreadCpuMs(app) {
  return new Map(processTree(app.child.pid).map((pid) => [pid, statCpuMs(`/proc/${pid}/task/${pid}/stat`)]));
}

/** CPU time (user + system) of the host process, all its threads (compositing included), in ms. */
export function hostCpuMs(app) {
  return statCpuMs(`/proc/${app.child.pid}/stat`);
}

/** Prints the peak memory of each size's run (`bySize`: size → { memory }), measured `when`. */
export function printPeakMemory(bySize, when) {
  console.log(`\nPeak resident memory ${when}, MB: host process | largest web-engine process | all (sum of peaks)`);
  for (const [size, { memory }] of bySize) {
    console.log(`${size.padEnd(4)} | ${fmt(memory.hostMB, 6, 0)} | ${fmt(memory.pageMB, 6, 0)} | ${fmt(memory.allMB, 6, 0)}`);
  }
}
