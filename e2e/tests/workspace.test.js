// Workspace requests through the real bridge: large replies whole and as deltas, and a request
// whose native dialog is answered by the scripted-answer file.
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fixturePages, launchApp } from '../lib/launcher.js';

const administrator = {
  name: 'Ada Admin',
  email: 'ada@example.com',
  company: 'Example Trading',
  password: 'correct horse battery staple',
};

// Signs up the first administrator; false (with the test skipped) when the build has no sign-up.
async function signUp(t, app) {
  const envelope = await app.request('main', 'signup', administrator);
  if (!envelope.ok && envelope.error === 'Unsupported action') {
    t.skip('this build has no signup method yet');
    return false;
  }
  assert.equal(envelope.ok, true, envelope.error);
  return true;
}

// The real binary on the fixture pages with the first administrator signed up: its main page,
// or null (the test skipped) when the build has no sign-up.
async function signedInMain(t) {
  const app = await launchApp({ webRoot: fixturePages() });
  t.after(() => app.stop());
  return (await signUp(t, app)) ? app.page('main') : null;
}

test('a 20 MB reply reaches the page and is parsed', async (t) => {
  const main = await signedInMain(t);
  if (!main) return;

  // Two store entries of 10,000,000 characters each make the snapshot about 20 MB.
  const timings = await main.evaluate(async () => {
    const host = window.nuveloHost;
    const data = 'x'.repeat(10_000_000);
    for (const key of ['bulk-a', 'bulk-b']) {
      const saved = await host.request('saveStore', { key, data });
      if (!saved.ok) throw new Error(saved.error);
    }
    const started = performance.now();
    const envelope = await host.request('snapshot', {});
    const elapsed = performance.now() - started;
    // The second comes as a delta against the first, rebuilt by the bridge: it must be the same
    // data.
    await new Promise((resolve) => setTimeout(resolve, 200));
    const again = await host.request('snapshot', {});
    return {
      ok: envelope.ok,
      elapsed,
      sizes: envelope.ok ? Object.values(envelope.data.store ?? {}).map((v) => v.length) : [],
      bytes: envelope.ok ? JSON.stringify(envelope).length : 0,
      same: JSON.stringify(again) === JSON.stringify(envelope),
    };
  });
  assert.equal(timings.ok, true);
  assert.equal(timings.same, true);
  assert.deepEqual(timings.sizes.sort(), [10_000_000, 10_000_000]);
  assert.ok(timings.bytes > 20_000_000);
  t.diagnostic(
    `snapshot of ${(timings.bytes / 1e6).toFixed(1)} MB: request to parsed object in ${timings.elapsed.toFixed(0)} ms`,
  );
});

test('a whole reply is read in a window that is not shown', async (t) => {
  const main = await signedInMain(t);
  if (!main) return;
  const saved = await main.evaluate(() => window.nuveloHost.request('saveStore', { key: 'bulk', data: 'x'.repeat(300_000) }));
  assert.equal(saved.ok, true, saved.error);
  // A reloaded page holds no data, so the snapshot comes whole, in packed parts.
  await main.reload();
  const read = await main.evaluate(async () => {
    // The engine holds a hidden window's timers back to one a second (the main window is hidden
    // while the splash screen shows); reading a reply must not wait on them at all.
    const visibility = document.visibilityState;
    const timer = window.setTimeout;
    window.setTimeout = () => 0;
    const giveUp = new Promise((resolve) => timer(() => resolve({ ok: 'no reply within 30 s' }), 30_000));
    const envelope = await Promise.race([window.nuveloHost.request('snapshot', {}), giveUp]);
    return { visibility, ok: envelope.ok, bulk: envelope.data?.store?.bulk?.length };
  });
  assert.deepEqual(read, { visibility: 'hidden', ok: true, bulk: 300_000 });
});

test('hostile texts in a whole reply arrive through the channel exactly as sent', async (t) => {
  const main = await signedInMain(t);
  if (!main) return;
  // Texts the channel's own encoding could change: quotes and backslashes, control characters,
  // the line and paragraph separators, characters outside the basic plane, text that looks
  // like the packed form or like JSON, and member names such as __proto__.
  const texts = {
    quotes: 'a "quoted" \\ back\\slash \\" \\\\',
    controls: 'nul\u0000 tab\t cr\r lf\n bell\u0007 esc\u001b del\u007f',
    separators: 'line\u2028paragraph\u2029end',
    planes: 'é ß 中文 👩‍💼 \u{10FFFF} \uFEFF',
    packedLike: '["r",2,[{"t":["x"],"w":1,"d":"00"}]]',
    jsonLike: '{"ok":false,"error":"x"}',
    ['__proto__']: 'proto', // a computed name makes an own member, not the prototype
    'key "with" quotes': 'x'.repeat(100_000),
  };
  // As pairs: an object would lose its __proto__ member on the way into the page.
  const seen = await main.evaluate(async (sent) => {
    for (const [key, data] of sent) {
      const saved = await window.nuveloHost.request('saveStore', { key, data });
      if (!saved.ok) throw new Error(`${key}: ${saved.error}`);
    }
    return null;
  }, Object.entries(texts));
  assert.equal(seen, null);
  // A reloaded page holds no data, so the snapshot comes whole, in packed parts.
  await main.reload();
  const store = await main.evaluate(async () => {
    const envelope = await window.nuveloHost.request('snapshot', {});
    if (!envelope.ok) throw new Error(envelope.error);
    return Object.entries(envelope.data.store);
  });
  const received = new Map(store);
  const changed = Object.entries(texts)
    .filter(([key, text]) => received.get(key) !== text)
    .map(([key, text]) => `${key}: ${JSON.stringify(received.get(key)?.slice(0, 80))} instead of ${JSON.stringify(text.slice(0, 80))}`);
  assert.deepEqual(changed, []);
  assert.deepEqual([...received.keys()].sort(), Object.keys(texts).sort());
});

test('changes to a large workspace arrive as deltas that rebuild the whole snapshot', async (t) => {
  const main = await signedInMain(t);
  if (!main) return;

  const changed = await main.evaluate(async () => {
    const host = window.nuveloHost;
    // Whole replies come in packed parts through the channel (seen through the bridge's trace
    // hook) and other large ones through the app scheme; a delta small enough comes through the
    // channel as it is.
    const reads = [];
    const open = XMLHttpRequest.prototype.open;
    XMLHttpRequest.prototype.open = function (method, url, ...rest) {
      reads.push(String(url));
      return open.call(this, method, url, ...rest);
    };
    window.nuveloTrace = (event, callId) => {
      if (event === 'part') reads.push(`part of call ${callId}`);
    };
    const must = async (method, payload) => {
      const envelope = await host.request(method, payload);
      if (!envelope.ok) throw new Error(`${method}: ${envelope.error}`);
      return envelope;
    };
    // A 100,000-character store entry makes every snapshot a large reply.
    await must('saveStore', { key: 'bulk', data: 'x'.repeat(100_000) });
    const readsBefore = reads.length;
    const employee = (i) => ({
      firstName: `Worker${i}`, lastName: 'Perera', email: `worker${i}@example.com`,
      phone: '+94 77 123 4567', department: i % 2 ? 'Finance' : 'Sales', title: 'Analyst',
      location: 'Head office', type: 'Full-time', status: 'Active', hireDate: '2025-06-01',
    });
    let last;
    for (let i = 0; i < 6; i++) last = await must('saveEmployee', employee(i));
    const first = last.data.employees.find((e) => e.firstName === 'Worker0');
    last = await must('saveEmployee', { ...employee(0), id: first.id, title: 'Lead "analyst" ]}' });
    last = await must('archiveEmployee', { id: last.data.employees[2].id });
    last = await must('snapshot', {});
    return { readsBefore, readsDuringChanges: reads.length - readsBefore, text: JSON.stringify(last) };
  });
  // Every change after the first large reply came as a delta, through the channel.
  assert.equal(changed.readsDuringChanges, 0);
  assert.ok(changed.readsBefore > 0, 'the first large reply came whole');

  // A reloaded page holds nothing, so the same snapshot now comes whole: it must be the same
  // data, members in the same order.
  await main.reload();
  const whole = await main.evaluate(async () => JSON.stringify(await window.nuveloHost.request('snapshot', {})));
  assert.equal(whole, changed.text);
  const data = JSON.parse(whole).data;
  assert.equal(data.employees.length, 6);
  assert.ok(data.employees.some((e) => e.title === 'Lead "analyst" ]}'));
});

test('a native dialog of a workspace request is answered from the scripted-answer file', async (t) => {
  const home = await import('node:os').then((os) => os.tmpdir());
  const target = path.join(home, `nuvelo-e2e-audit-${process.pid}-${Date.now()}.csv`);
  const app = await launchApp({ webRoot: fixturePages(), dialogAnswers: [target, null] });
  t.after(async () => {
    await app.stop();
    if (existsSync(target)) (await import('node:fs/promises')).rm(target);
  });
  if (!(await signUp(t, app))) return;

  assert.deepEqual(await app.request('main', 'export', { type: 'audit' }), {
    ok: true,
    data: { saved: true },
  });
  const csv = readFileSync(target, 'utf8');
  assert.ok(csv.startsWith('\ufeff"action","actor","createdAt","detail","id"'), csv.slice(0, 80));
  assert.match(csv, /"Workspace created","Ada Admin",/);

  // The second answer (null) cancels.
  assert.deepEqual(await app.request('main', 'export', { type: 'audit' }), {
    ok: true,
    data: { saved: false },
  });
  assert.match(app.stderr, /\[dialog\] save "Export report" \(CSV spreadsheet: csv\) "Nuvelo-Human-Resource-audit\.csv" -> /);
});
