// The time-off screen of the running desktop application beside a smaller workspace.
//
//   [xvfb-run -a] node e2e/bench/leave.bench.js [--sizes S,L] [--runs N] [--dir DIR] [--reuse]
//
// For each size the real build/nuvelo-hr with the benchmark client (`npm run build:bench`)
// starts on a copy of the benchmark workspace (see lib.js; L holds 2,000 leave requests, S 100)
// and the administrator signs in. After one visit that loads the screen's code, `runs` times:
// from a light page (an unknown route) to `/leave`, the time to the frame in which the screen's
// root is first painted ("drawn") and to the frame after the last change once the document has
// been quiet for 300 ms ("settled"); then a click on each register tab in turn (every request,
// the balance cards, the team calendar, back to the pending list) and a step to the next month
// and back in the calendar, each from the click to the settled frame.
import {
  fmt,
  launchBenchApp,
  loadLine,
  navigate,
  neutralRoute,
  options,
  peakMemory,
  prepare,
  printPeakMemory,
  signIn,
  stats,
  stopBenchApp,
  workspaceTemplate,
} from './lib.js';

// What is timed after the screen is drawn: a register tab by its label, or a calendar button
// by its accessible name.
const steps = [
  ['All requests', 'tab'],
  ['Employee balances', 'tab'],
  ['Team calendar', 'tab'],
  ['Next month', 'button'],
  ['Previous month', 'button'],
  ['Pending', 'tab'],
];

// One click, from the click to the settled frame.
function click(main, label, kind) {
  return main.evaluate(
    async ({ label, kind }) => {
      const bench = window.nuveloBench;
      const root = document.querySelector('[data-screen="leave"]');
      const target =
        kind === 'tab'
          ? [...root.querySelectorAll('[role="tab"]')].find((tab) => tab.textContent.trim().startsWith(label))
          : root.querySelector(`button[aria-label="${label}"]`);
      if (!target) throw new Error(`no ${kind} "${label}" on the time-off screen`);
      const start = performance.now();
      target.click();
      return (await bench.whenSettled(start)) - start;
    },
    { label, kind },
  );
}

async function measureSize(template, opts) {
  const app = await launchBenchApp(template);
  try {
    const main = await signIn(app);
    const leaves = await main.evaluate(() => window.nuveloBench.workspaceStore.getState().data.leaves.length);
    await navigate(main, '/leave', 'leave', 120000);
    const drawn = [];
    const settled = [];
    const clicks = new Map(steps.map(([label]) => [label, []]));
    for (let i = 0; i < opts.runs; i++) {
      await navigate(main, neutralRoute, null, 0);
      const sample = await navigate(main, '/leave', 'leave', 120000);
      drawn.push(sample.drawn);
      settled.push(sample.settled);
      for (const [label, kind] of steps) clicks.get(label).push(await click(main, label, kind));
    }
    const result = { leaves, drawn: stats(drawn).p50, settled: stats(settled).p50, clicks: new Map(), memory: peakMemory(app) };
    for (const [label, values] of clicks) result.clicks.set(label, stats(values));
    console.log(`  ${result.leaves} requests: drawn ${result.drawn.toFixed(0)} ms, settled ${result.settled.toFixed(0)} ms`);
    return result;
  } finally {
    await stopBenchApp(app);
  }
}

async function main() {
  const opts = options({ sizes: ['S', 'L'], runs: 5 });
  prepare();
  loadLine('start');
  const bySize = new Map();
  for (const size of opts.sizes) {
    console.log(`${size}:`);
    bySize.set(size, await measureSize(workspaceTemplate(size, opts), opts));
  }
  const sizes = [...bySize.keys()];
  const results = sizes.map((size) => bySize.get(size));
  const ratio = (x, y) => (x == null || y == null || x <= 0 ? null : y / x);
  const b = results[1];
  console.log(`\nTime off, p50 of ${opts.runs} runs, ms (p95 in brackets for clicks)`);
  console.log(`${'what'.padEnd(36)} | ${sizes.map((s) => s.padStart(14)).join(' | ')}${b ? ' | ratio' : ''}`);
  const row = (what, values, extra = []) =>
    console.log(
      `${what.padEnd(36)} | ${values.map((v, i) => `${fmt(v, 7, 0)}${extra[i] ?? ''}`.padStart(14)).join(' | ')}` +
        `${b ? ` | ${fmt(ratio(values[0], values[1]), 5, 2)}` : ''}`,
    );
  console.log(`${'leave requests'.padEnd(36)} | ${results.map((r) => String(r.leaves).padStart(14)).join(' | ')}`);
  row('navigation → drawn', results.map((r) => r.drawn));
  row('navigation → settled', results.map((r) => r.settled));
  for (const [label] of steps) {
    const figures = results.map((r) => r.clicks.get(label));
    row(`click "${label}" → settled`, figures.map((f) => f.p50), figures.map((f) => ` [${f.p95.toFixed(0)}]`));
  }
  printPeakMemory(bySize, 'after the runs');
  loadLine('end');
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
