// Signing in and resuming a remembered sign-in in the running desktop application, against the
// service alone.
//
//   [xvfb-run -a] node e2e/bench/signin.bench.js [--sizes M,L] [--runs N] [--dir DIR] [--reuse]
//                                                 [--compare]
//
// For each size, on copies of the benchmark workspace (see lib.js): build/nuvelo-bench
// --sign-in times `login` (remembered, as the sign-in form sends it) and `resumeSession` inside
// the service (WorkspaceHost::request: Argon2id, the remembered row, the audit entry, the whole
// snapshot), in three processes around the application. The real build/nuvelo-hr with the
// benchmark client (`npm run build:bench`) then signs in through the sign-in form and out again
// through the sidebar, `runs` times, and reloads its page with the remembered sign-in `runs`
// times; each time from the bridge sending the request to the overview drawn (the frame after
// it is in the document). Beside it the parts: request → reply announced (service and host),
// → reply read (its way to the page and decoding), → overview drawn (store, subscribers,
// screen). Peak memory of the application's processes after the runs. --compare runs the
// application a second time with whole replies sent as their JSON text (NUVELO_WHOLE_REPLIES=1)
// instead of packed, between the same service processes.
import {
  admin,
  besideService,
  fmt,
  launchBenchApp,
  loadLine,
  options,
  peakMemory,
  prepare,
  signInPage,
  stats,
  stopBenchApp,
  workspaceTemplate,
} from './lib.js';

// One sign-in through the form, timed in the page.
function timeSignIn(main) {
  return main.evaluate(async () => {
    const bench = window.nuveloBench;
    const from = bench.marks.length;
    const reads = bench.replies.length;
    let stored = 0;
    const stop = bench.workspaceStore.subscribe((state) => {
      if (!stored && state.data) stored = performance.now();
    });
    const drawn = bench.whenDrawn(bench.overviewSelector);
    document.querySelector('form.sign-in-form button[type=submit]').click();
    const drawnAt = await drawn;
    stop();
    const mark = (event) => bench.marks.slice(from).find((m) => m.method === 'login' && m.event === event)?.at;
    return {
      request: mark('request'),
      reply: mark('reply'),
      read: mark('read'),
      stored,
      drawn: drawnAt,
      wholeReads: bench.replies.length - reads,
      error: bench.workspaceStore.getState().toast?.text ?? null,
    };
  });
}

async function signOut(main) {
  await main.click('button[aria-label="Sign out"]');
  await main.waitForSelector('#login-email', { timeout: 120000 });
}

// The page reloaded with the remembered sign-in: it resumes at start; timed in the page.
async function timeResume(main) {
  await main.reload({ waitUntil: 'domcontentloaded' });
  await main.waitForFunction(() => window.nuveloBench, null, { timeout: 120000 });
  return main.evaluate(async () => {
    const bench = window.nuveloBench;
    const drawnAt = await bench.startDrawn;
    const mark = (event) => bench.marks.find((m) => m.method === 'resumeSession' && m.event === event)?.at;
    return {
      request: mark('request'),
      reply: mark('reply'),
      read: mark('read'),
      stored: bench.firstStoredAt,
      drawn: drawnAt,
      wholeReads: bench.replies.length,
    };
  });
}

function checked(sample, what) {
  if (!sample.drawn || !sample.request) {
    throw new Error(`${what}: the overview was not drawn (${JSON.stringify(sample)})`);
  }
  return { ...sample, total: sample.drawn - sample.request };
}

async function measureApp(template, runs, env) {
  const app = await launchBenchApp(template, env);
  try {
    const main = await signInPage(app);
    const signIns = [];
    const resumes = [];
    for (let i = -1; i < runs; i++) {
      await main.waitForSelector('#login-email', { timeout: 120000 });
      await main.fill('#login-email', admin.email);
      await main.fill('#login-password', admin.password);
      const sample = checked(await timeSignIn(main), 'sign-in');
      if (i >= 0) signIns.push(sample);
      if (i < runs - 1) await signOut(main);
    }
    for (let i = -1; i < runs; i++) {
      const sample = checked(await timeResume(main), 'resume');
      if (i >= 0) resumes.push(sample);
    }
    return { signIns, resumes, memory: peakMemory(app) };
  } finally {
    await stopBenchApp(app);
  }
}

function parts(samples) {
  const p50 = (f) => stats(samples.map(f)).p50;
  return {
    total: stats(samples.map((s) => s.total)),
    service: p50((s) => s.reply - s.request),
    read: p50((s) => s.read - s.reply),
    draw: p50((s) => s.drawn - s.read),
    wholeReads: samples.reduce((sum, s) => sum + s.wholeReads, 0) / samples.length,
  };
}

async function main() {
  const opts = options({ runs: 5 });
  prepare();
  loadLine('start');
  const rows = [];
  for (const size of opts.sizes) {
    const template = workspaceTemplate(size, opts);
    const { service, app } = await besideService(template, ['--sign-in', '--runs', String(opts.runs)], async () => {
      const packed = await measureApp(template, opts.runs, {});
      const whole = opts.compare ? await measureApp(template, opts.runs, { NUVELO_WHOLE_REPLIES: '1' }) : null;
      return { packed, whole };
    });
    const forms = [['', app.packed], ...(app.whole ? [[' (JSON)', app.whole]] : [])];
    for (const [form, result] of forms) {
      rows.push({ size, form, service, signIn: parts(result.signIns), resume: parts(result.resumes), memory: result.memory });
    }
    const row = rows[rows.length - forms.length];
    const procs = (key) => service[`${key}Processes`].map((v) => v.toFixed(0)).join(', ');
    console.log(
      `${size}: sign-in service p50 ${service.signInP50Ms.toFixed(0)} ms (processes ${procs('signInP50Ms')}), ` +
        `end to end ${row.signIn.total.p50.toFixed(0)} ms; resume service ${service.resumeP50Ms.toFixed(0)} ms ` +
        `(processes ${procs('resumeP50Ms')}), end to end ${row.resume.total.p50.toFixed(0)} ms`,
    );
  }

  console.log(
    `\nRequest → overview drawn, against the service-only time of the same request, ${opts.runs} runs, ms` +
      `\n                    | end to end p50 [min-max]      | service p50 | ratio | request→reply  reply→read  read→drawn | whole reads`,
  );
  for (const { size, form, service, signIn, resume } of rows) {
    for (const [what, p, serviceMs] of [
      [`sign-in${form}`, signIn, service.signInP50Ms],
      [`resume${form}`, resume, service.resumeP50Ms],
    ]) {
      const range = `[${p.total.min.toFixed(0)}-${p.total.max.toFixed(0)}]`.padEnd(16);
      console.log(
        `${size.padEnd(4)} ${what.padEnd(14)} | ${fmt(p.total.p50, 12)} ${range} | ${fmt(serviceMs, 11)} |` +
          ` ${fmt(p.total.p50 / serviceMs, 5, 2)} | ${fmt(p.service, 13)} ${fmt(p.read, 11)} ${fmt(p.draw, 11)} |` +
          ` ${fmt(p.wholeReads, 11)}`,
      );
    }
  }
  console.log('\nPeak resident memory of the application after the runs, MB');
  console.log('size | host process | largest web-engine process | all processes (sum of peaks)');
  for (const { size, form, memory } of rows) {
    console.log(`${`${size}${form}`.padEnd(4)} | ${fmt(memory.hostMB, 12, 0)} | ${fmt(memory.pageMB, 26, 0)} | ${fmt(memory.allMB, 28, 0)}`);
  }
  loadLine('end');
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
