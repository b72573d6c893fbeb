// End-to-end cost of a change in the running desktop application, against the service alone.
//
//   [xvfb-run -a] node e2e/bench/change.bench.js [--sizes M,L] [--runs N] [--dir DIR] [--reuse]
//
// For each size: the benchmark workspace (build/nuvelo-bench-generate, shared with
// build/nuvelo-bench through --dir and --reuse) is copied twice. On the first copy
// build/nuvelo-bench --workspace times the `attendance` change inside the service
// (WorkspaceHost::request). On the second the real build/nuvelo-hr starts with the client built
// by `npm run build:bench` (the shipped client plus a handle on its workspace store), the
// administrator signs in through the sign-in form, and the page times the same change from the
// client's `mutate` call to the store holding the new snapshot. The ratio of the two medians is
// the cost of everything outside the service: the host's delta of the reply against the one the
// page holds, the bridge, the reply's way to the page, parsing and rebuilding, and the store's
// subscribers. Beside it: the host's delta time and size for the same change (measured by
// build/nuvelo-bench beside the service time), and how many replies per change the page read
// whole through the app scheme (0 when the change came as a delta through the channel).
import { spawnSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { cpus, loadavg, tmpdir } from 'node:os';
import path from 'node:path';
import { launchApp, repoRoot } from '../lib/launcher.js';

const admin = { email: 'admin@example.com', password: 'bench-password-1' };
const workspaceFile = 'nuvelo-human-resource.db';

function options() {
  const parsed = { sizes: ['M', 'L'], runs: 15, dir: path.join(tmpdir(), 'nuvelo-bench'), reuse: false };
  const argv = process.argv.slice(2);
  for (let i = 0; i < argv.length; i++) {
    const arg = argv[i];
    if (arg === '--reuse') parsed.reuse = true;
    else if (arg === '--sizes') parsed.sizes = argv[++i].split(',');
    else if (arg === '--runs') parsed.runs = Math.max(1, Number(argv[++i]));
    else if (arg === '--dir') parsed.dir = argv[++i];
    else throw new Error(`unknown argument ${arg}`);
  }
  return parsed;
}

function run(command, args, cwd = repoRoot) {
  const result = spawnSync(command, args, { cwd, encoding: 'utf8', maxBuffer: 1 << 24 });
  if (result.status !== 0) throw new Error(`${command} ${args.join(' ')} failed:\n${result.stderr}`);
  return result.stdout;
}

function stats(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return { p50: at(0.5), p95: at(0.95), min: sorted[0], max: sorted[sorted.length - 1] };
}

function freshCopy(template) {
  const dir = mkdtempSync(path.join(tmpdir(), 'nuvelo-bench-run-'));
  copyFileSync(template, path.join(dir, workspaceFile));
  return dir;
}

async function signIn(app) {
  const main = await app.page('main', { timeout: 120000 });
  await main.waitForSelector('#login-email', { timeout: 120000 });
  await main.fill('#login-email', admin.email);
  await main.fill('#login-password', admin.password);
  await main.click('form.sign-in-form button[type=submit]');
  await main.waitForFunction(() => window.nuveloBench?.workspaceStore.getState().data != null, null, {
    timeout: 120000,
  });
  return main;
}

// One change timed inside the page: mutate → the store's data replaced (subscribers included).
function timeChangeInPage(main, payload) {
  return main.evaluate(async (change) => {
    const store = window.nuveloBench.workspaceStore;
    const before = store.getState().data;
    let stored = 0;
    const stop = store.subscribe((state) => {
      if (!stored && state.data !== before) stored = performance.now();
    });
    const replies = window.nuveloBench.replies;
    replies.length = 0;
    const start = performance.now();
    const ok = await store.getState().mutate('attendance', change);
    const settled = performance.now();
    stop();
    const data = store.getState().data;
    return {
      ok: ok && stored > 0,
      error: store.getState().toast?.text ?? null,
      total: (stored || settled) - start,
      wholeReads: replies.length,
      attendance: data ? data.attendance.length : 0,
    };
  }, payload);
}

async function measureApp(template, payload, runs) {
  const app = await launchApp({
    dataDir: freshCopy(template),
    webRoot: path.join(repoRoot, 'ui', 'dist-bench'),
    startTimeout: 120000,
    // On an X display (xvfb-run) the windows are real X windows; without one, offscreen.
    env: process.env.DISPLAY ? { QT_QPA_PLATFORM: 'xcb' } : {},
  });
  try {
    const main = await signIn(app);
    const samples = [];
    for (let i = -2; i < runs; i++) {
      const sample = await timeChangeInPage(main, payload);
      if (!sample.ok) throw new Error(`the change failed in the page: ${sample.error}`);
      if (i >= 0) samples.push(sample);
      // Let the screens redraw from the new snapshot before the next change starts.
      await main.evaluate(() => new Promise((resolve) => setTimeout(resolve, 300)));
    }
    return samples;
  } finally {
    const dataDir = app.dataDir;
    await app.stop();
    rmSync(dataDir, { recursive: true, force: true });
  }
}

function fmt(value, width = 7) {
  return value == null ? '-'.padStart(width) : value.toFixed(1).padStart(width);
}

async function main() {
  const opts = options();
  const build = path.join(repoRoot, 'build');
  for (const binary of ['nuvelo-hr', 'nuvelo-bench', 'nuvelo-bench-generate']) {
    if (!existsSync(path.join(build, binary))) throw new Error(`build/${binary} is missing; build first`);
  }
  if (!existsSync(path.join(repoRoot, 'ui', 'dist-bench', 'index.html'))) {
    run('npm', ['run', '--silent', 'build:bench'], path.join(repoRoot, 'ui'));
  }
  const loadLine = (when) => {
    const load = loadavg()[0];
    const loaded = load > cpus().length / 2 ? ' (loaded: wall-clock figures include waiting)' : '';
    console.log(`${when}: load average ${load.toFixed(1)} on ${cpus().length} CPUs${loaded}`);
  };
  loadLine('start');
  console.log(`display: ${process.env.DISPLAY ? `X (${process.env.DISPLAY})` : 'offscreen'}`);
  const rows = [];
  for (const size of opts.sizes) {
    const dir = path.join(opts.dir, size);
    const template = path.join(dir, workspaceFile);
    if (!opts.reuse || !existsSync(template)) {
      mkdirSync(dir, { recursive: true });
      run(path.join(build, 'nuvelo-bench-generate'), [size, dir, '7']);
    }
    // The service side runs in three processes, one before the application and two after, and
    // the middle one of their medians counts: on a shared machine one process can run markedly
    // slower than another with the same code, and a single one would make the ratio a draw.
    const measureService = () => {
      const serviceDir = freshCopy(template);
      try {
        // Its default change (a clock-in correction); it reports the payload so both sides send it.
        const args = ['--workspace', serviceDir, '--runs', String(opts.runs)];
        return JSON.parse(run(path.join(build, 'nuvelo-bench'), args).trim().split('\n').pop());
      } finally {
        rmSync(serviceDir, { recursive: true, force: true });
      }
    };
    const services = [measureService()];
    const samples = await measureApp(template, services[0].payload, opts.runs);
    services.push(measureService(), measureService());
    const byP50 = [...services].sort((a, b) => a.changeP50Ms - b.changeP50Ms);
    const service = { ...byP50[1], processP50s: services.map((s) => s.changeP50Ms) };
    rows.push({ size, service, samples });
    const e2e = stats(samples.map((s) => s.total));
    console.log(
      `${size}: service p50 ${service.changeP50Ms.toFixed(1)} ms ` +
        `(processes: ${service.processP50s.map((v) => v.toFixed(1)).join(', ')}), ` +
        `end to end p50 ${e2e.p50.toFixed(1)} ms (ratio ${(e2e.p50 / service.changeP50Ms).toFixed(2)})`,
    );
  }

  console.log(
    `\n\`attendance\` change: client mutate → store holds the new snapshot, ${opts.runs} runs, ms` +
      `\nsize  snap MB | e2e p50     p95  [min-max]        | service p50   p95 | ratio p50 |` +
      ` host delta p50  delta bytes | whole reads per change`,
  );
  for (const { size, service, samples } of rows) {
    const e2e = stats(samples.map((s) => s.total));
    const wholeReads = samples.reduce((sum, s) => sum + s.wholeReads, 0) / samples.length;
    const range = `[${e2e.min.toFixed(1)}-${e2e.max.toFixed(1)}]`.padEnd(16);
    console.log(
      `${size.padEnd(4)} ${(service.snapshotBytes / 1e6).toFixed(1).padStart(7)} | ${fmt(e2e.p50)} ${fmt(e2e.p95)}  ${range} |` +
        ` ${fmt(service.changeP50Ms)} ${fmt(service.changeP95Ms, 5)} | ${(e2e.p50 / service.changeP50Ms).toFixed(2).padStart(9)} |` +
        ` ${fmt(service.deltaP50Ms, 14)} ${String(service.deltaBytes).padStart(12)} |` +
        ` ${wholeReads.toFixed(1).padStart(22)}`,
    );
  }
  console.log(`sign-in: the sign-in form in the page; service side: ${rows[0]?.service.signIn ?? '-'}`);
  loadLine('end');
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
