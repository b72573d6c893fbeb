// The packed form of whole replies (src/desktop/reply_pack.h) against JSON.parse: the page's
// unpacker (src/desktop/qt/resources/reply_unpack.js) must give exactly what JSON.parse gives of
// the whole reply (types, values, member order, own members such as "__proto__"), on hostile
// texts and on the large benchmark workspace's replies, in Node and in the application's own
// web engine. The host's packer runs as build/reply_pack_tool.
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { binaryPath, launchApp, repoRoot } from '../lib/launcher.js';

const build = path.dirname(binaryPath);
const tool = path.join(build, 'reply_pack_tool');
const generator = path.join(build, 'nuvelo-bench-generate');
const unpackSource = readFileSync(path.join(repoRoot, 'src', 'desktop', 'qt', 'resources', 'reply_unpack.js'), 'utf8');
const unpackReply = new Function(`${unpackSource}\nreturn unpackReply;`)();

// Source of a page function that reads a file of the page's folder as text.
const pageRead = `(url) => new Promise((resolve, reject) => {
  const xhr = new XMLHttpRequest();
  xhr.open('GET', url);
  xhr.onload = () => (xhr.status === 200 ? resolve(xhr.responseText) : reject(new Error(url)));
  xhr.onerror = () => reject(new Error(url));
  xhr.send();
})`;

// Where two values differ ('' when they are the same): types, prototypes, own members in order
// with their attributes, numbers by Object.is (so -0 is not 0).
function difference(a, b, at = '$') {
  if (typeof a !== typeof b) return `${at}: ${typeof a} vs ${typeof b}`;
  if (a === null || b === null || typeof a !== 'object') return Object.is(a, b) ? '' : `${at}: ${String(a)} vs ${String(b)}`;
  if (Object.getPrototypeOf(a) !== Object.getPrototypeOf(b)) return `${at}: prototypes differ`;
  const keysA = Reflect.ownKeys(a);
  const keysB = Reflect.ownKeys(b);
  if (keysA.length !== keysB.length || keysA.some((key, i) => key !== keysB[i])) {
    return `${at}: members ${JSON.stringify(keysA.map(String))} vs ${JSON.stringify(keysB.map(String))}`;
  }
  for (const key of keysA) {
    const da = Object.getOwnPropertyDescriptor(a, key);
    const db = Object.getOwnPropertyDescriptor(b, key);
    if (da.enumerable !== db.enumerable || da.writable !== db.writable || da.configurable !== db.configurable) {
      return `${at}.${String(key)}: attributes differ`;
    }
    const inner = difference(da.value, db.value, `${at}.${String(key)}`);
    if (inner) return inner;
  }
  return '';
}

// The parts of a reply text as the host writes them, or null when the host sends it whole.
function pack(file, partBytes) {
  const result = spawnSync(tool, [file, ...(partBytes ? [String(partBytes)] : [])], { maxBuffer: 1 << 30 });
  if (result.status === 3) return null;
  assert.equal(result.status, 0, String(result.stderr));
  const out = result.stdout;
  const parts = [];
  for (let at = 0; at < out.length; ) {
    const newline = out.indexOf(10, at);
    const size = Number(out.subarray(at, newline).toString());
    parts.push(out.subarray(newline + 1, newline + 1 + size).toString('utf8'));
    at = newline + 1 + size;
  }
  return parts;
}

function unpackInNode(parts) {
  const unpacker = unpackReply();
  for (const part of parts) unpacker.feed(JSON.parse(part));
  return { ok: true, data: unpacker.finish() };
}

// Valid JSON data objects with what user text and odd documents can bring.
const hostile = [
  ['empty', '{}'],
  ['prototype names', '{"__proto__":{"a":1},"list":[{"__proto__":{"x":1},"constructor":1,"toString":"s","hasOwnProperty":null}]}'],
  ['integer-like names go first', '{"list":[{"b":1,"10":2,"2":3,"-1":4,"01":5,"4294967295":6,"4294967294":7},{"b":1,"10":2,"2":3,"-1":4,"01":5,"4294967295":6,"4294967294":7}]}'],
  ['repeated names keep the first place and the last value', '{"list":[{"a":1,"b":2,"a":3},{"a":4,"b":5,"a":6},{"a":7,"b":8,"a":9}]}'],
  ['lone surrogates and escapes', '{"list":[{"t":"\\ud800","u":"\\udc00x","v":"\\u0000\\n\\"\\\\"},{"t":"\\ud800","u":"😀","v":"\\/"}]}'],
  ['numbers JSON.parse reads its own way', '{"list":[{"n":-0},{"n":0},{"n":1e400},{"n":-1e400},{"n":1e-400},{"n":9007199254740993},{"n":0.1},{"n":1.0},{"n":1}]}'],
  ['values that must stay separate objects', '{"list":[{"o":{"k":[1]},"a":[]},{"o":{"k":[1]},"a":[]}]}'],
  ['mixed elements', '{"list":[1,{"a":1},"x",null,{"a":1},[{"a":1}],{},true,{"b":"a"},{"a":1}]}'],
  ['names with quotes and other scripts', '{"list":[{"\\"":1,"සිංහල":"தமிழ்","":"empty name"},{"\\"":1,"සිංහල":"தமிழ்","":"empty name"}]}'],
  ['deep values', `{"list":[{"d":${'['.repeat(200)}${']'.repeat(200)}},{"d":{"a":{"b":{"c":{}}}}}]}`],
  ['not written compactly inside records', '{"list":[{"a": 1 ,"b" :[ 1 ]},{ "a":1}]}'],
  ['many records, few values', `{"list":[${Array.from({ length: 3000 }, (_, i) => `{"day":"2026-01-${(i % 28) + 1}","who":"p${i % 7}","id":"r${i}","n":${i % 3}}`).join(',')}]}`],
];

let scratch;
test.before(() => {
  scratch = mkdtempSync(path.join(tmpdir(), 'nuvelo-pack-'));
});
test.after(() => rmSync(scratch, { recursive: true, force: true }));

// Reply texts of the large benchmark workspace through the real service (headless mode):
// sign-in, resume and the punch kiosk's snapshot.
// The reply texts of `lines` (requests) answered in headless mode on the data directory `dir`.
function headless(dir, lines) {
  return new Promise((resolve, reject) => {
    const child = spawn(binaryPath, ['--headless', '--data-dir', dir], { stdio: ['pipe', 'pipe', 'inherit'] });
    const chunks = [];
    child.stdout.on('data', (chunk) => chunks.push(chunk));
    child.on('error', reject);
    child.on('exit', (code) => {
      const texts = Buffer.concat(chunks).toString('utf8').split('\n').filter(Boolean);
      if (code !== 0 || texts.length !== lines.length) reject(new Error(`headless exit ${code}`));
      else resolve(texts);
    });
    child.stdin.end(lines.map((line) => JSON.stringify(line)).join('\n') + '\n');
  });
}

async function largeReplies(dir) {
  const run = (lines) => headless(dir, lines);
  const login = { method: 'login', payload: { email: 'admin@example.com', password: 'bench-password-1', remember: true } };
  const [signIn] = await run([login]);
  const token = /"sessionToken":"([^"]+)"/.exec(signIn)[1];
  const [resume, kiosk] = await run([
    { method: 'resumeSession', payload: { token } },
    { method: 'snapshot', payload: {}, window: 'kiosk' },
  ]);
  return {
    token,
    replies: [
      ['sign-in', signIn],
      ['resume', resume],
      ['kiosk snapshot', kiosk],
    ],
  };
}

test('packed replies unpack to exactly what JSON.parse gives', { skip: !existsSync(tool) && 'build/reply_pack_tool is missing' }, async (t) => {
  const cases = []; // [name, reply file, parts]
  const add = (name, text, partBytes) => {
    const file = path.join(scratch, `case-${cases.length}.json`);
    writeFileSync(file, text);
    cases.push({ name, file, parts: pack(file, partBytes) });
  };
  for (const [name, data] of hostile) {
    for (const partBytes of [undefined, 1, 200]) add(`${name} (parts of ${partBytes ?? 'default'} bytes)`, `{"ok":true,"data":${data}}`, partBytes);
  }

  await t.test('hostile texts, in Node', () => {
    for (const { name, file, parts } of cases) {
      assert.ok(parts, `${name}: packed`);
      const expected = JSON.parse(readFileSync(file, 'utf8'));
      assert.equal(difference(unpackInNode(parts), expected), '', name);
    }
  });

  await t.test('parts that are not of the form are refused', () => {
    const records = (column) => [['l', 'list'], ['k', ['a']], ['r', 2, [column]]];
    const cases = [
      ['an index beyond the table', { t: ['x'], w: 1, d: '01' }],
      ['digits for fewer records', { t: ['x'], w: 1, d: '0' }],
      ['a character that is no digit', { t: ['x', 'y'], w: 1, d: '0P' }],
      ['no digit width', { t: ['x'], d: '00' }],
      ['values for fewer records', { v: [1] }],
    ];
    for (const [name, column] of cases) {
      assert.throws(() => unpackReply().feed(records(column)), /could not be read/, name);
    }
    const fine = unpackReply();
    fine.feed(records({ t: ['x', 'y'], w: 2, d: '0100' }));
    assert.deepEqual(fine.finish(), { list: [{ a: 'y' }, { a: 'x' }] });
  });

  await t.test('a data object with a repeated member goes whole', () => {
    const file = path.join(scratch, 'repeated.json');
    writeFileSync(file, '{"ok":true,"data":{"a":1,"a":2}}');
    assert.equal(pack(file), null);
  });

  const large = path.join(scratch, 'L');
  const generated = spawnSync(generator, ['L', large, '7'], { encoding: 'utf8' });
  if (generated.status !== 0) {
    t.skip(`the large workspace could not be generated: ${generated.stderr}`);
    return;
  }
  const { token, replies } = await largeReplies(large);
  // Each reply in the host's parts; the sign-in also in small parts, whose tables grow over
  // many more steps.
  const largeCases = [];
  for (const [name, text] of replies) {
    const file = path.join(scratch, `large-${largeCases.length}.json`);
    writeFileSync(file, text);
    for (const partBytes of name === 'sign-in' ? [undefined, 65536] : [undefined]) {
      largeCases.push({ name: `${name} at L (parts of ${partBytes ?? 'default'} bytes)`, file, parts: pack(file, partBytes) });
    }
  }

  await t.test("the large workspace's replies, in Node", () => {
    for (const { name, file, parts } of largeCases) {
      assert.ok(parts && parts.length > 1, `${name}: packed in parts`);
      const text = readFileSync(file, 'utf8');
      assert.equal(difference(unpackInNode(parts), JSON.parse(text)), '', name);
      const packedBytes = parts.reduce((sum, part) => sum + Buffer.byteLength(part), 0);
      t.diagnostic(`${name}: ${(text.length / 1e6).toFixed(1)} MB as ${parts.length} parts, ${(packedBytes / 1e6).toFixed(1)} MB`);
    }
  });

  await t.test("the hostile texts and the sign-in at L in the application's web engine", async () => {
    // The files are served as the page's folder; the page parses each part as the bridge does.
    const all = [...cases, largeCases[0]];
    all.forEach(({ parts }, i) => parts.forEach((part, p) => writeFileSync(path.join(scratch, `p-${i}-${p}.json`), part)));
    writeFileSync(path.join(scratch, 'index.html'), '<!doctype html><title>pack</title>');
    const app = await launchApp({ webRoot: scratch });
    try {
      const page = await app.page('main');
      const checks = all.map(({ name, file, parts }, i) => ({ name, file: path.basename(file), parts: parts.map((_, p) => `p-${i}-${p}.json`) }));
      // The unpacker and the comparison go in as source: DevTools evaluation is not bound by the
      // page's content policy.
      const failures = await page.evaluate(`(async () => {
        ${unpackSource}
        const difference = ${difference.toString()};
        const read = ${pageRead};
        const failures = [];
        for (const check of ${JSON.stringify(checks)}) {
          const unpacker = unpackReply();
          for (const part of check.parts) unpacker.feed(JSON.parse(await read(part)));
          const found = difference({ ok: true, data: unpacker.finish() }, JSON.parse(await read(check.file)));
          if (found) failures.push(check.name + ': ' + found);
        }
        return failures;
      })()`);
      assert.deepEqual(failures, []);
    } finally {
      await app.stop();
    }
  });

  await t.test('a resume at L through the real bridge, packed while the service writes it', async () => {
    // The page holds nothing, so the reply goes whole in parts sent while the snapshot is still
    // being written. It must be what a resume in headless mode gives right after, member order
    // included, but for the audit entry that resume adds on top of the list (which keeps the
    // latest 200).
    const app = await launchApp({ webRoot: scratch, dataDir: large });
    try {
      const page = await app.page('main');
      const parts = await page.evaluate(`(async () => {
        let parts = 0;
        window.nuveloTrace = (event) => { if (event === 'part') parts++; };
        window.streamed = await window.nuveloHost.request('resumeSession', { token: ${JSON.stringify(token)} });
        return parts;
      })()`);
      assert.ok(parts > 1, `in parts: ${parts}`);
      const [after] = await headless(large, [{ method: 'resumeSession', payload: { token } }]);
      writeFileSync(path.join(scratch, 'after.json'), after);
      const found = await page.evaluate(`(async () => {
        const difference = ${difference.toString()};
        const read = ${pageRead};
        const expected = JSON.parse(await read('after.json'));
        const streamed = window.streamed;
        expected.data.audit = expected.data.audit.slice(1);
        streamed.data.audit = streamed.data.audit.slice(0, expected.data.audit.length);
        return difference(streamed, expected);
      })()`);
      assert.equal(found, '');
    } finally {
      await app.stop();
    }
  });
});
