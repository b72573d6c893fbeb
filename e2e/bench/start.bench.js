// Starting the desktop application with a remembered sign-in.
//
//   [xvfb-run -a] node e2e/bench/start.bench.js [--sizes L] [--runs N] [--dir DIR] [--reuse]
//
// For each size the real build/nuvelo-hr with the benchmark client (`npm run build:bench`) signs
// in once through the form (remembered) on a copy of the benchmark workspace and quits; then it
// is started `runs` times on the same data directory and profile. The main window resumes the
// session while it is still hidden behind the splash screen (8 s, or until the splash is
// dismissed). Printed per start, in the page's time from its start: the `resumeSession` request,
// the reply read, the main window shown and the overview drawn.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { admin, fmt, freshCopy, launchBenchAppOn, loadLine, options, prepare, signInPage, workspaceTemplate } from './lib.js';

// The page's marks of one start, once the overview is drawn.
function startMarks(page) {
  return page.evaluate(async () => {
    const bench = window.nuveloBench;
    const shown = new Promise((resolve) => {
      if (document.visibilityState === 'visible') resolve(performance.now());
      document.addEventListener('visibilitychange', () => {
        if (document.visibilityState === 'visible') resolve(performance.now());
      });
    });
    const drawn = await bench.startDrawn;
    const mark = (event) => bench.marks.find((m) => m.method === 'resumeSession' && m.event === event)?.at ?? NaN;
    return { request: mark('request'), read: mark('read'), shown: await shown, drawn };
  });
}

async function measureSize(size, opts) {
  const home = mkdtempSync(path.join(tmpdir(), 'nuvelo-start-'));
  const dataDir = freshCopy(workspaceTemplate(size, opts));
  // One profile for every start, so the remembered sign-in stays in its storage.
  const env = {
    HOME: home,
    XDG_CONFIG_HOME: path.join(home, 'config'),
    XDG_DATA_HOME: path.join(home, 'share'),
    XDG_CACHE_HOME: path.join(home, 'cache'),
  };
  const launch = () => launchBenchAppOn(dataDir, env);
  try {
    const first = await launch();
    try {
      const main = await signInPage(first);
      await main.fill('#login-email', admin.email);
      await main.fill('#login-password', admin.password);
      await main.click('form.sign-in-form button[type=submit]');
      await main.waitForSelector('button[aria-label="Sign out"]', { timeout: 300000 });
    } finally {
      await first.stop();
    }
    const starts = [];
    for (let i = 0; i < opts.runs; i++) {
      const app = await launch();
      try {
        const page = await app.page('main', { timeout: 120000 });
        await page.waitForFunction(() => window.nuveloBench, null, { timeout: 120000 });
        starts.push(await startMarks(page));
      } finally {
        await app.stop();
      }
    }
    return starts;
  } finally {
    rmSync(home, { recursive: true, force: true });
    rmSync(dataDir, { recursive: true, force: true });
  }
}

async function main() {
  const opts = options({ runs: 3, sizes: ['L'] });
  prepare();
  loadLine('start');
  console.log('\nStart with a remembered sign-in, page time from its start, s');
  console.log('size run | request  reply read  window shown  overview drawn | drawn after shown');
  for (const size of opts.sizes) {
    const starts = await measureSize(size, opts);
    starts.forEach((s, i) => {
      const sec = (ms) => fmt(ms / 1000, 0, 2);
      console.log(
        `${size.padEnd(4)} ${String(i + 1).padStart(3)} | ${sec(s.request).padStart(7)} ${sec(s.read).padStart(11)}` +
          ` ${sec(s.shown).padStart(13)} ${sec(s.drawn).padStart(15)} | ${sec(Math.max(0, s.drawn - s.shown)).padStart(17)}`,
      );
    });
  }
  loadLine('end');
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
