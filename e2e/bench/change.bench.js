// End-to-end cost of a change in the running desktop application, against the service alone.
//
//   [xvfb-run -a] node e2e/bench/change.bench.js [--sizes M,L] [--runs N] [--dir DIR] [--reuse]
//
// For each size: the benchmark workspace (see lib.js) is copied for each side. On the first copy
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
import {
  besideService,
  fmt,
  launchBenchApp,
  loadLine,
  options,
  prepare,
  signIn,
  stats,
  stopBenchApp,
  workspaceTemplate,
} from './lib.js';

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
  const app = await launchBenchApp(template);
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
    await stopBenchApp(app);
  }
}

async function main() {
  const opts = options();
  prepare();
  loadLine('start');
  const rows = [];
  for (const size of opts.sizes) {
    const template = workspaceTemplate(size, opts);
    // The service's default change (a clock-in correction); its first process reports the
    // payload so that the application sends the same one.
    const { service, app: samples } = await besideService(template, ['--runs', String(opts.runs)], (first) =>
      measureApp(template, first.payload, opts.runs),
    );
    rows.push({ size, service, samples });
    const e2e = stats(samples.map((s) => s.total));
    console.log(
      `${size}: service p50 ${service.changeP50Ms.toFixed(1)} ms ` +
        `(processes: ${service.changeP50MsProcesses.map((v) => v.toFixed(1)).join(', ')}), ` +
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
  loadLine('end');
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
