// Web view services the host provides: printing a whole document, and the camera for the app's
// own pages only.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { fixturePages, launchApp } from '../lib/launcher.js';

test('print() prints a complete document through the print dialog', async (t) => {
  const folder = await mkdtemp(path.join(tmpdir(), 'nuvelo-print-'));
  const pdf = path.join(folder, 'payslip.pdf');
  const dataDir = path.join(folder, 'data');
  const workspace = path.join(dataDir, 'nuvelo-human-resource.db');
  const app = await launchApp({
    webRoot: fixturePages(),
    dataDir,
    dialogAnswers: [pdf, null, workspace, path.join(dataDir, '..', 'data', 'sample-workspace.db')],
  });
  t.after(async () => {
    await app.stop();
    await rm(folder, { recursive: true, force: true });
  });
  const main = await app.page('main');

  const document =
    '<!doctype html><html><head><meta charset="utf-8"><style>h1 { font: 32px serif; }</style>' +
    '</head><body><h1>Payslip March 2026</h1><p>Net pay: LKR 123,456.00</p></body></html>';
  assert.equal(await main.evaluate((html) => window.nuveloHost.print(html), document), 'printed');
  assert.ok(existsSync(pdf), 'the PDF was written');
  const bytes = readFileSync(pdf);
  assert.equal(bytes.subarray(0, 5).toString('latin1'), '%PDF-');
  assert.ok(bytes.length > 1000, `a real page, not an empty file (${bytes.length} bytes)`);
  // The pages hold the document and nothing of the window that asked for it.
  const text = execFileSync('pdftotext', [pdf, '-'], { encoding: 'utf8' });
  assert.match(text, /Payslip March 2026/);
  assert.match(text, /Net pay: LKR 123,456\.00/);
  assert.doesNotMatch(text, /outside address|Another page of the app/);

  // The second answer cancels: the promise resolves with the cancel, so a page shows nothing.
  assert.equal(await main.evaluate(() => window.nuveloHost.print('<p>again</p>')), 'cancelled');
  assert.match(app.stderr, /\[dialog\] print -> cancelled/);
  assert.equal(await main.evaluate(() => window.nuveloHost.print(42).catch((e) => e.name)), 'TypeError');

  // Printing to a file that is one of the workspace databases is refused before it is written.
  const before = readFileSync(workspace);
  for (let i = 0; i < 2; i++) {
    assert.equal(
      await main.evaluate(() => window.nuveloHost.print('<p>over the data</p>').catch((e) => e.message)),
      'Choose a location outside the live database',
    );
  }
  assert.deepEqual(readFileSync(workspace), before);
  assert.ok(!existsSync(path.join(dataDir, 'sample-workspace.db')));
  const boot = await app.request('main', 'boot', {});
  assert.equal(boot.ok, true, JSON.stringify(boot));
});

test('the camera is granted to the app origin, the microphone is not', async (t) => {
  const app = await launchApp({
    webRoot: fixturePages(),
    chromiumFlags: '--use-fake-device-for-media-stream',
  });
  t.after(() => app.stop());
  const main = await app.page('main');
  const outcome = await main.evaluate(async () => {
    const ask = async (constraints) => {
      try {
        const stream = await navigator.mediaDevices.getUserMedia(constraints);
        const tracks = stream.getTracks().length;
        stream.getTracks().forEach((track) => track.stop());
        return `granted ${tracks}`;
      } catch (error) {
        return error.name;
      }
    };
    return { camera: await ask({ video: true }), microphone: await ask({ audio: true }) };
  });
  assert.deepEqual(outcome, { camera: 'granted 1', microphone: 'NotAllowedError' });
});
