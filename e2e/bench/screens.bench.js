// Every screen of the running desktop application at M and L.
//
//   [xvfb-run -a] node e2e/bench/screens.bench.js [--sizes M,L] [--runs N] [--dir DIR] [--reuse]
//                                                  [--screens /,/employees,...]
//
// For each size the real build/nuvelo-hr with the benchmark client (`npm run build:bench`)
// starts on a copy of the benchmark workspace (see lib.js) and the administrator signs in. Then
// for every route, `runs` times after one visit that loads the screen's code: from a light page
// (an unknown route) to the route, the time from the navigation to the frame in which the
// screen's root (`data-screen="<area>"`) is first painted ("drawn"), and to the frame after the
// last change of the document once it has been quiet for 300 ms ("settled"). Then one keystroke
// in the screen's search field (the first search input in its root), from the key event to the
// settled frame, `runs` times. Then a click on the first unpressed button of the screen's first
// row of filter tabs (a `role="group"` of `aria-pressed` buttons, such as the directory's status
// tabs), from the click to the settled frame, `runs` times (the tab pressed before is pressed
// again between runs, untimed). A route whose screen has no `data-screen` root yet is skipped
// with a note. Last, the overview's main-thread time while it sits idle with its clock ticking
// (the web engine's task time over 5 s), and the host process's processor time meanwhile, which
// holds the compositing of every frame. The L/M ratio of each figure shows how the screen grows
// with the workspace (L holds about 5 times the rows of M).
import {
  fmt,
  hostCpuMs,
  launchBenchApp,
  loadLine,
  mainThreadCpuMs,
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

// Route → the area its screen root names.
const routes = [
  ['/', 'overview'],
  ['/employees', 'employees'],
  ['/attendance', 'attendance'],
  ['/leave', 'leave'],
  ['/schedules', 'schedules'],
  ['/payroll', 'payroll'],
  ['/expenses', 'expenses'],
  ['/assets', 'assets'],
  ['/reports', 'reports'],
  ['/audit', 'audit'],
  ['/settings', 'settings'],
  ['/getting-started', 'getting-started'],
  ['/user-guide', 'user-guide'],
  ['/kiosk', 'kiosk'],
];
const searchSelector = ['input[type="search"]', '[role="searchbox"]', 'input[placeholder*="earch" i]', 'input[aria-label*="earch" i]']
  .map((s) => `:scope ${s}`)
  .join(', ');

// The first visit, which loads the screen's code; why a route is left out when its screen has
// no root (a placeholder) once its code has loaded and the document is quiet.
async function probe(main, route, area) {
  await navigate(main, neutralRoute, null, 0);
  const result = await main.evaluate(
    async ({ route, area }) => {
      const bench = window.nuveloBench;
      const selector = `[data-screen="${area}"]`;
      const start = performance.now();
      window.location.hash = `#${route}`;
      for (;;) {
        const settled = await bench.whenSettled(start);
        if (document.querySelector(selector)) return { first: settled - start };
        if (!document.querySelector('.screen-loading') || performance.now() - start > 120000) {
          // A last few seconds for a screen that draws after a quiet moment.
          const late = await bench.whenDrawn(selector, 5000);
          return { first: late === null ? null : late - start };
        }
      }
    },
    { route, area },
  );
  if (result.first !== null) return { settled: result.first, skip: null };
  return { skip: 'no data-screen root (not landed yet)' };
}

// One keystroke in the screen's search field, from the key event to the settled frame.
async function keystroke(main, area) {
  await main.evaluate(
    ({ area, searchSelector }) => {
      const bench = window.nuveloBench;
      const field = document.querySelector(`[data-screen="${area}"]`)?.querySelector(searchSelector);
      field.focus();
      window.benchKey = new Promise((resolve) => {
        document.addEventListener(
          'keydown',
          () => {
            const start = performance.now();
            void bench.whenSettled(start).then((settled) => resolve(settled - start));
          },
          { capture: true, once: true },
        );
      });
    },
    { area, searchSelector },
  );
  await main.keyboard.press('a');
  const ms = await main.evaluate(() => window.benchKey);
  // Back to the empty field, untimed.
  await main.keyboard.press('Backspace');
  await main.evaluate(() => window.nuveloBench.whenSettled(performance.now()));
  return ms;
}

// The screen's rows of filter tabs: groups of toggle buttons, not the view switch.
const tabsSelector = ':scope [role="group"]:not(.view-switch)';

// One click on the first unpressed filter tab, from the click to the settled frame; then the tab
// pressed before is pressed again, untimed.
async function tabSwitch(main, area) {
  const ms = await main.evaluate(
    async ({ area, tabsSelector }) => {
      const bench = window.nuveloBench;
      const groups = document.querySelector(`[data-screen="${area}"]`)?.querySelectorAll(tabsSelector) ?? [];
      const group = [...groups].find((candidate) => candidate.querySelector(':scope > button[aria-pressed]'));
      const buttons = [...group.querySelectorAll(':scope > button[aria-pressed]')];
      const pressed = buttons.find((button) => button.getAttribute('aria-pressed') === 'true');
      const other = buttons.find((button) => button.getAttribute('aria-pressed') !== 'true');
      const start = performance.now();
      other.click();
      const settled = await bench.whenSettled(start);
      window.benchTabBack = pressed;
      return settled - start;
    },
    { area, tabsSelector },
  );
  await main.evaluate(() => {
    window.benchTabBack?.click();
    return window.nuveloBench.whenSettled(performance.now());
  });
  return ms;
}

async function hasTabs(main, area) {
  return main.evaluate(({ area, tabsSelector }) => {
    const groups = document.querySelector(`[data-screen="${area}"]`)?.querySelectorAll(tabsSelector) ?? [];
    const group = [...groups].find((candidate) => candidate.querySelector(':scope > button[aria-pressed]'));
    return Boolean(group?.querySelector(':scope > button[aria-pressed="false"]'));
  }, { area, tabsSelector });
}

async function hasSearch(main, area) {
  return main.evaluate(
    ({ area, searchSelector }) => Boolean(document.querySelector(`[data-screen="${area}"]`)?.querySelector(searchSelector)),
    { area, searchSelector },
  );
}

// The overview's main-thread time while idle: the web engine's task time over `seconds`.
async function overviewIdle(app, main, seconds = 5) {
  await navigate(main, '/', 'overview', 60000);
  const cdp = await main.context().newCDPSession(main);
  await cdp.send('Performance.enable');
  const taskSeconds = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const cpuBefore = mainThreadCpuMs(app);
  const hostBefore = hostCpuMs(app);
  const before = await taskSeconds();
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const after = await taskSeconds();
  const cpuAfter = mainThreadCpuMs(app);
  const hostAfter = hostCpuMs(app);
  await cdp.detach();
  let pageCpu = 0;
  for (const [pid, ms] of cpuAfter) if (pid !== app.child.pid) pageCpu += ms - (cpuBefore.get(pid) ?? ms);
  return {
    taskMsPerSecond: ((after - before) * 1000) / seconds,
    cpuMsPerSecond: pageCpu / seconds,
    hostMsPerSecond: (hostAfter - hostBefore) / seconds,
  };
}

async function measureSize(template, opts) {
  const app = await launchBenchApp(template);
  try {
    const main = await signIn(app);
    await main.evaluate(() => window.nuveloBench.startDrawn);
    const screens = new Map();
    const wanted = opts.screens ? routes.filter(([route]) => opts.screens.includes(route)) : routes;
    for (const [route, area] of wanted) {
      const first = await probe(main, route, area);
      if (first.skip) {
        screens.set(route, { skip: first.skip });
        console.log(`  ${route}: skipped, ${first.skip}`);
        continue;
      }
      const drawn = [];
      const settled = [];
      for (let i = 0; i < opts.runs; i++) {
        await navigate(main, neutralRoute, null, 0);
        const sample = await navigate(main, route, area, 120000);
        drawn.push(sample.drawn);
        settled.push(sample.settled);
      }
      const keys = [];
      const search = await hasSearch(main, area);
      if (search) for (let i = 0; i < opts.runs; i++) keys.push(await keystroke(main, area));
      const tabs = [];
      const withTabs = await hasTabs(main, area);
      if (withTabs) for (let i = 0; i < opts.runs; i++) tabs.push(await tabSwitch(main, area));
      const entry = {
        first: first.settled,
        drawn: stats(drawn).p50,
        settled: stats(settled).p50,
        key: search ? stats(keys).p50 : null,
        tab: withTabs ? stats(tabs).p50 : null,
        note: [search ? '' : 'no search field', withTabs ? '' : 'no filter tabs'].filter(Boolean).join(', '),
      };
      screens.set(route, entry);
      console.log(
        `  ${route}: first visit ${entry.first.toFixed(0)} ms, drawn ${entry.drawn.toFixed(0)} ms, settled ` +
          `${entry.settled.toFixed(0)} ms, keystroke ${entry.key === null ? '-' : `${entry.key.toFixed(0)} ms`}, ` +
          `tab switch ${entry.tab === null ? '-' : `${entry.tab.toFixed(0)} ms`}`,
      );
    }
    const idle = await overviewIdle(app, main).catch(() => null);
    return { screens, idle, memory: peakMemory(app) };
  } finally {
    await stopBenchApp(app);
  }
}

async function main() {
  const opts = options({ runs: 5 });
  prepare();
  loadLine('start');
  const bySize = new Map();
  for (const size of opts.sizes) {
    console.log(`${size}:`);
    bySize.set(size, await measureSize(workspaceTemplate(size, opts), opts));
  }
  const [small, large] = opts.sizes;
  const a = bySize.get(small);
  const b = bySize.get(large);
  const ratio = (x, y) => (x == null || y == null || x <= 0 ? null : y / x);
  console.log(
    `\nPer screen, p50 of ${opts.runs} runs, ms: navigation → screen drawn / settled, one search keystroke → settled,` +
      ` one filter tab click → settled` +
      `\nroute            | ${small} drawn ${large} drawn ${large}/${small}  | ${small} settl ${large} settl ${large}/${small}  | ${small} key  ${large} key  ${large}/${small}  | ${small} tab  ${large} tab  ${large}/${small}  | note`,
  );
  for (const [route] of routes) {
    const x = a.screens.get(route);
    const y = b?.screens.get(route);
    if (!x) continue;
    if (x.skip || !y || y.skip) {
      console.log(`${route.padEnd(16)} | ${'skipped'.padStart(18)} ${''.padStart(5)} | ${''.padStart(25)} | ${''.padStart(23)} | ${''.padStart(23)} | ${x.skip ?? y?.skip ?? ''}`);
      continue;
    }
    console.log(
      `${route.padEnd(16)} | ${fmt(x.drawn, 7, 0)} ${fmt(y.drawn, 7, 0)} ${fmt(ratio(x.drawn, y.drawn), 5, 2)} |` +
        ` ${fmt(x.settled, 7, 0)} ${fmt(y.settled, 7, 0)} ${fmt(ratio(x.settled, y.settled), 5, 2)} |` +
        ` ${fmt(x.key, 6, 0)} ${fmt(y.key, 6, 0)} ${fmt(ratio(x.key, y.key), 5, 2)} |` +
        ` ${fmt(x.tab, 6, 0)} ${fmt(y.tab, 6, 0)} ${fmt(ratio(x.tab, y.tab), 5, 2)} | ${x.note}`,
    );
  }
  console.log(
    '\nOverview idle with its clock ticking, ms per second: web engine main-thread task time | page main-thread CPU | host process CPU (all threads, compositing included)',
  );
  for (const [size, result] of bySize) {
    const idle = result.idle;
    const figures = idle ? [idle.taskMsPerSecond, idle.cpuMsPerSecond, idle.hostMsPerSecond].map((v) => fmt(v, 6, 1)).join(' | ') : 'not measured';
    console.log(`${size.padEnd(4)} | ${figures}`);
  }
  printPeakMemory(bySize, 'after the screens');
  loadLine('end');
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
