// The request bridge, the window rules and the page guards, on the real binary with the bridge
// fixture pages (tests/e2e-pages).
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { fixturePages, launchApp, waitFor } from '../lib/launcher.js';

const isVisible = (page) => page.evaluate(() => document.visibilityState === 'visible');

test('windows, labels and the per-window rules through the real bridge', async (t) => {
  const app = await launchApp({ webRoot: fixturePages() });
  t.after(() => app.stop());

  await t.test('each window reports its own label before page scripts run', async () => {
    for (const label of ['splashscreen', 'main']) {
      const page = await app.page(label);
      const seen = await page.evaluate(() => ({
        desktop: window.nuveloHost.desktop,
        label: window.nuveloHost.label,
        frozen: Object.isFrozen(window.nuveloHost),
      }));
      assert.deepEqual(seen, { desktop: true, label, frozen: true });
      // Both start hidden: the splash page shows itself, the main window waits for it.
      assert.equal(await isVisible(page), false);
    }
  });

  await t.test('the splash procedure shows the main window and closes the splash', async () => {
    const splash = await app.page('splashscreen');
    assert.deepEqual(await app.request('splashscreen', 'window', { action: 'show' }), {
      ok: true,
      data: null,
    });
    await waitFor(() => isVisible(splash), { what: 'the splash window to show' });
    await app.send('splashscreen', 'window', { action: 'close_splashscreen' });
    await waitFor(async () => (await app.pagesOf('splashscreen')).length === 0, {
      what: 'the splash window to close',
    });
    await waitFor(async () => isVisible(await app.page('main')), { what: 'the main window to show' });
  });

  await t.test('open_kiosk twice gives one kiosk window', async () => {
    for (let i = 0; i < 2; i++) {
      assert.deepEqual(await app.request('main', 'window', { action: 'open_kiosk' }), {
        ok: true,
        data: null,
      });
    }
    const kiosk = await app.page('kiosk');
    await waitFor(() => isVisible(kiosk), { what: 'the kiosk window to show' });
    await new Promise((resolve) => setTimeout(resolve, 500));
    assert.equal((await app.pagesOf('kiosk')).length, 1);
  });

  await t.test('the kiosk cannot act as the main window', async () => {
    const kiosk = await app.page('kiosk');
    // The label is the host's, whatever the page does to its copy.
    const relabel = await kiosk.evaluate(() => {
      try {
        window.nuveloHost.label = 'main';
      } catch {
        /* frozen: assignments throw in strict code, are ignored otherwise */
      }
      try {
        Object.defineProperty(window, 'nuveloHost', { value: { label: 'main' } });
      } catch {
        /* not configurable */
      }
      return window.nuveloHost.label;
    });
    assert.equal(relabel, 'kiosk');
    const cases = [
      ['checkForUpdates', {}, 'Use the main workspace window'],
      ['installUpdate', {}, 'Use the main workspace window'],
      ['restartApp', {}, 'Use the main workspace window'],
      ['window', { action: 'open_kiosk' }, 'Use the main workspace window'],
      ['window', { action: 'enter_workspace' }, 'Operation not permitted from this window'],
      ['window', { action: 'close_splashscreen' }, 'Operation not permitted from this window'],
    ];
    for (const [method, payload, error] of cases) {
      assert.deepEqual(await app.request('kiosk', method, payload), { ok: false, error }, method);
    }
  });

  await t.test('window payloads are checked like any other field', async () => {
    const cases = [
      [{ action: 'fly' }, 'action: invalid option'],
      [{}, 'action: text is required'],
      [[], 'action: text is required'],
      [null, 'action: text is required'],
    ];
    for (const [payload, error] of cases) {
      assert.deepEqual(await app.request('main', 'window', payload), { ok: false, error });
    }
    assert.deepEqual(await app.request('main', 'Login', {}), { ok: false, error: 'Unsupported action' });
  });

  await t.test('a call the bridge cannot encode is rejected without an envelope', async () => {
    const main = await app.page('main');
    const outcome = await main.evaluate(async () => {
      try {
        await window.nuveloHost.request('boot', undefined);
        return 'resolved';
      } catch (error) {
        return error instanceof TypeError ? 'TypeError' : String(error);
      }
    });
    assert.equal(outcome, 'TypeError');
  });

  await t.test('close from the kiosk brings the main window back and closes only the kiosk', async () => {
    assert.deepEqual(await app.request('main', 'window', { action: 'minimize' }), { ok: true, data: null });
    await waitFor(async () => !(await isVisible(await app.page('main'))), { what: 'main to minimize' });
    await app.send('kiosk', 'window', { action: 'close' });
    await waitFor(async () => (await app.pagesOf('kiosk')).length === 0, { what: 'the kiosk to close' });
    await waitFor(async () => isVisible(await app.page('main')), { what: 'main to come back' });
  });
});

test('page guards: navigation, inline scripts, outside loads', async (t) => {
  const app = await launchApp({ webRoot: fixturePages() });
  t.after(() => app.stop());
  const main = await app.page('main');

  await t.test('only the hashed theme script and the app module scripts run', async () => {
    await waitFor(() => main.evaluate(() => window.moduleScriptRan === true), { what: 'the module script' });
    const ran = await main.evaluate(() => ({
      theme: window.themeScriptRan === true,
      unhashed: window.unhashedScriptRan === true,
    }));
    assert.deepEqual(ran, { theme: true, unhashed: false });
  });

  await t.test('a link to an outside address does not navigate', async () => {
    await main.evaluate(() => document.getElementById('outside-link').click());
    await new Promise((resolve) => setTimeout(resolve, 1500));
    assert.equal(main.url(), 'app://localhost/index.html');
    assert.equal(await main.evaluate(() => document.title), 'Bridge fixture');
    await waitFor(() => app.stderr.includes('[main] navigation refused: https://example.com/'), {
      what: 'the refusal to be logged',
    });
  });

  await t.test('a link to another page of the app navigates, with a fresh bridge', async () => {
    const other = await app.page('splashscreen');
    await other.evaluate(() => setTimeout(() => document.getElementById('inside-link').click(), 0));
    await waitFor(() => other.url() === 'app://localhost/second.html', { what: 'the navigation' });
    await waitFor(() => other.evaluate(() => window.nuveloHost?.label === 'splashscreen'), {
      what: 'the bridge',
    });
    const envelope = await other.evaluate(() => window.nuveloHost.request('boot', {}));
    assert.equal(envelope.ok, true);
    assert.equal(envelope.data.version, '1.0.0');
  });

  await t.test('window.open leads nowhere', async () => {
    // Through a raw session: Playwright's own evaluate would wait for the popup it expects.
    const session = await main.context().newCDPSession(main);
    const before = app.allPages().length;
    session
      .send('Runtime.evaluate', {
        expression: "window.open('app://localhost/index.html?popup')",
        userGesture: true,
      })
      .catch(() => {});
    await new Promise((resolve) => setTimeout(resolve, 1000));
    assert.equal(app.allPages().length, before);
    assert.ok(app.allPages().every((page) => !page.url().endsWith('?popup')));
    const title = await session.send('Runtime.evaluate', { expression: 'document.title', returnByValue: true });
    assert.equal(title.result.value, 'Bridge fixture');
  });
});
