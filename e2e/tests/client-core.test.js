// The client core on the real binary: every language legible with the bundled fonts, and the
// main window following changes made in the kiosk window without any save there.
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import path from 'node:path';
import { test } from 'node:test';
import { launchApp, repoRoot, waitFor } from '../lib/launcher.js';
import { launchSeeded } from '../lib/seed.js';

const artifacts = path.join(repoRoot, 'e2e', 'artifacts', 'client');

// Each language's native name and one translated word of its table, as the screens show them.
const samples = [
  ['English', 'Employees'],
  ['Español', 'Empleados'],
  ['Français', 'Employés'],
  ['Deutsch', 'Mitarbeitende'],
  ['简体中文', '员工'],
  ['日本語', '従業員'],
  ['한국어', '직원'],
  ['العربية', 'الموظفون'],
  ['עברית', 'עובדים'],
  ['हिन्दी', 'कर्मचारी'],
  ['Português', 'Funcionários'],
  ['Русский', 'Сотрудники'],
  ['Italiano', 'Dipendenti'],
  ['Nederlands', 'Medewerkers'],
  ['සිංහල', 'සේවකයින්'],
  ['தமிழ்', 'ஊழியர்கள்'],
];

test('every language renders with real glyphs from the bundled fonts', async (t) => {
  const app = await launchApp();
  t.after(() => app.stop());
  const main = await app.page('main');
  await main.getByRole('button', { name: 'Create account and workspace' }).waitFor({ timeout: 30000 });
  await mkdir(artifacts, { recursive: true });

  // A panel of every sample in the page's own style sheets, as a screen would draw them.
  await main.evaluate((rows) => {
    const panel = document.createElement('section');
    panel.id = 'glyph-panel';
    panel.style.cssText =
      'position:fixed;inset:0;z-index:99;display:grid;grid-template-columns:repeat(4,1fr);gap:12px;padding:24px;' +
      'background:var(--page);color:var(--text);font-size:22px;overflow:auto';
    rows.forEach(([name, word], index) => {
      const cell = document.createElement('div');
      cell.id = `glyph-${index}`;
      cell.textContent = `${name} · ${word}`;
      panel.append(cell);
    });
    document.body.append(panel);
  }, samples);
  // fonts.ready alone can resolve before layout has asked for the script fonts; loading the
  // faces each sample needs, in its own style, waits for exactly those.
  await main.evaluate(async () => {
    const cells = [...document.querySelectorAll('#glyph-panel > div')];
    await Promise.all(
      cells.map((cell) => {
        const style = getComputedStyle(cell);
        return document.fonts.load(`${style.fontWeight} ${style.fontSize} ${style.fontFamily}`, cell.textContent ?? '');
      }),
    );
    await document.fonts.ready;
  });

  const cdp = await main.context().newCDPSession(main);
  await cdp.send('DOM.enable');
  await cdp.send('CSS.enable');
  const { root } = await cdp.send('DOM.getDocument', { depth: -1 });
  for (const [index, [name]] of samples.entries()) {
    const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector: `#glyph-${index}` });
    const { fonts } = await cdp.send('CSS.getPlatformFontsForNode', { nodeId });
    // Every glyph comes from a font the bundle carries: the interface font or a script font,
    // never a platform fallback that may be missing on the next machine.
    const foreign = fonts.filter((font) => !font.isCustomFont);
    assert.deepEqual(foreign, [], `${name} drew glyphs from ${JSON.stringify(fonts)}`);
  }

  for (const theme of ['light', 'dark']) {
    await main.evaluate((value) => document.documentElement.setAttribute('data-theme', value), theme);
    await main.screenshot({ path: path.join(artifacts, `languages-${theme}.png`) });
  }
});

test('the main window shows a change made in the kiosk window once it is focused again', async (t) => {
  const { app, main } = await launchSeeded(t, {
    requests: [
      {
        method: 'saveEmployee',
        payload: {
          firstName: 'Nimal', lastName: 'Perera', email: 'nimal@example.com', department: 'Finance',
          title: 'Accountant', type: 'Full-time', status: 'Active', hireDate: '2025-01-06', location: 'Head office', phone: '',
        },
      },
    ],
  });
  const timeOff = main.locator('.nav-item', { hasText: 'Time off' });
  await timeOff.waitFor();
  assert.equal(await timeOff.locator('.nav-badge').count(), 0);

  // The kiosk window works under the same session; its change is a leave request.
  await app.send('main', 'window', { action: 'open_kiosk' });
  const kiosk = await app.page('kiosk', { timeout: 30000 });
  const snapshot = await waitFor(async () => {
    const envelope = await kiosk.evaluate(() => window.nuveloHost.request('snapshot', {}));
    return envelope.ok ? envelope.data : null;
  }, { what: 'the kiosk window to get the snapshot' });
  const employee = snapshot.employees[0];
  const asked = await kiosk.evaluate(
    (employeeId) =>
      window.nuveloHost.request('requestLeave', {
        employeeId, type: 'Annual', startDate: '2027-02-01', endDate: '2027-02-02', reason: 'Family visit',
      }),
    employee.id,
  );
  assert.equal(asked.ok, true, asked.error);
  assert.equal(await timeOff.locator('.nav-badge').count(), 0, 'nothing changes before the main window is focused');

  await main.bringToFront();
  await main.evaluate(() => window.dispatchEvent(new Event('focus')));
  await waitFor(async () => (await timeOff.locator('.nav-badge').textContent().catch(() => null)) === '1', {
    what: 'the pending-leave badge in the main window',
  });
});
