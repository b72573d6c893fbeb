// The guided tour, its knowledge hub and the two help tabs on the real binary: the tour opens
// by itself once for a user who has not seen it (never over the kiosk), the Guide button resumes
// it and "Replay dashboard guide" starts it again, its highlight and card sit where the steps
// say, and every help button lands where it says. Screenshots go to e2e/artifacts/guide/.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { launchApp, waitFor } from '../lib/launcher.js';
import { screenshotThemes } from '../lib/screens.js';
import { launchSeeded, signInThroughUi } from '../lib/seed.js';

const setupSettings = { companyAddress: '42 Galle Road, Colombo 03', companyPhone: '+94 11 234 5678' };
const manager = { name: 'Hiruni Manager', email: 'hiruni@example.com', password: 'correct horse battery staple', role: 'HR Manager' };

const tourCard = (page) => page.locator('.tour-card');
const hash = (page) => page.evaluate(() => window.location.hash);
// The settings tab drawn once the route has changed: the address changes before the screen does.
const landedOn = (page, tab) =>
  waitFor(async () => (await page.locator('.settings-nav-item[aria-current="page"]').textContent()) === tab, {
    what: `the ${tab} tab`,
  });
const seenKeys = (page) =>
  page.evaluate(() => Object.keys(localStorage).filter((key) => key.startsWith('nuvelo_tutorial_seen_')).sort());

async function boxOf(locator) {
  return locator.evaluate((element) => {
    const rect = element.getBoundingClientRect();
    return { left: rect.left, top: rect.top, width: rect.width, height: rect.height };
  });
}

/** The box once it stopped moving (the highlight glides from step to step). */
async function settledBox(locator) {
  let last = null;
  return waitFor(async () => {
    const box = await boxOf(locator);
    const same = last !== null && JSON.stringify(box) === JSON.stringify(last);
    last = box;
    return same ? box : null;
  }, { interval: 150, what: 'the box to settle' });
}

/** The highlight wraps the anchor 4 px on each side; the card sits as the step's placement says. */
async function assertPlacement(page, anchor, placement) {
  const highlight = await settledBox(page.getByTestId('tour-highlight'));
  const near = (a, b, what) => assert.ok(Math.abs(a - b) <= 1, `${what}: ${a} vs ${b}`);
  near(highlight.left, anchor.left - 4, 'highlight left');
  near(highlight.top, anchor.top - 4, 'highlight top');
  near(highlight.width, anchor.width + 8, 'highlight width');
  near(highlight.height, anchor.height + 8, 'highlight height');
  const card = await settledBox(tourCard(page));
  const size = await page.evaluate(() => ({ width: window.innerWidth, height: window.innerHeight }));
  near(card.width, 380, 'card width');
  if (placement === 'bottom' || anchor.left > 350) {
    near(card.top, anchor.top + anchor.height + 16, 'card below the anchor');
    const centred = anchor.left + anchor.width / 2 - 190;
    near(card.left, Math.max(20, Math.min(centred, size.width - 20 - 380)), 'card centred on the anchor');
  } else {
    near(card.left, anchor.left + anchor.width + 20, 'card beside the anchor');
    near(card.top, Math.max(20, Math.min(anchor.top + anchor.height / 2 - 80, size.height - 250)), 'card top');
  }
}

test('the guided tour, the knowledge hub and the help tabs', async (t) => {
  const { app, main, dataDir } = await launchSeeded(t, {
    tour: true,
    settings: setupSettings,
    requests: [{ method: 'createUser', payload: manager }],
  });
  let page = main;

  await t.test('a new user meets the tour at sign-in, anchored to the sidebar', async () => {
    await page.getByRole('dialog', { name: 'Real-time Workspace Overview' }).waitFor();
    assert.match(await tourCard(page).textContent(), /YOUR WORKSPACE, ONE STEP AT A TIME.*Step 1 of 8/);
    await assertPlacement(page, await boxOf(page.locator('[data-tour="tour-overview"]')), 'right');
    await screenshotThemes(page, 'guide', 'tour-step-1');
    await page.getByRole('button', { name: 'Next →' }).click();
    await page.getByRole('dialog', { name: 'Employee Profiles & QR Badges' }).waitFor();
    assert.equal(await hash(page), '#/employees');
    await assertPlacement(page, await boxOf(page.locator('[data-tour="tour-employees"]')), 'right');
    await page.getByRole('button', { name: 'Jump to step 7' }).click();
    await page.getByRole('dialog', { name: 'Theme & Productivity Controls' }).waitFor();
    await assertPlacement(page, await boxOf(page.locator('[data-tour="tour-theme"]')), 'bottom');
    await screenshotThemes(page, 'guide', 'tour-step-7');
    await page.keyboard.press('ArrowLeft');
    await page.getByRole('dialog', { name: 'Settings & Document Generator' }).waitFor();
    assert.equal(await hash(page), '#/employees', 'arrow keys step without opening screens');
    await page.getByRole('button', { name: /Back/ }).click();
    await page.getByRole('dialog', { name: 'Team Leave Calendar' }).waitFor();
    assert.equal(await hash(page), '#/leave');
    await page.keyboard.press('Escape');
    await tourCard(page).waitFor({ state: 'detached' });
    assert.equal((await seenKeys(page)).length, 1);
  });

  await t.test('the Guide button resumes where the tour was; the hub searches and opens a settings tab', async () => {
    await page.getByRole('button', { name: 'Guide' }).click();
    await page.getByRole('dialog', { name: 'Team Leave Calendar' }).waitFor();
    await screenshotThemes(page, 'guide', 'tour-step-5');
    await page.getByRole('button', { name: 'All-in-One Hub' }).click();
    const hub = page.getByRole('dialog', { name: 'Nuvelo HR Interactive Guide' });
    await hub.waitFor();
    const box = await boxOf(hub);
    const width = await page.evaluate(() => window.innerWidth);
    assert.ok(box.width <= Math.min(940, width * 0.94) + 1, `hub width ${box.width}`);
    await screenshotThemes(page, 'guide', 'hub');
    await hub.getByRole('searchbox', { name: 'Search guide & rules...' }).fill('LETTERHEAD');
    await hub.getByRole('heading', { name: 'Official Document Generator & Letterhead' }).waitFor();
    await hub.getByRole('button', { name: /Settings > Letters & Letterhead/ }).click();
    await hub.waitFor({ state: 'detached' });
    assert.equal(await hash(page), '#/settings?tab=documents');
    assert.equal(await page.locator('.settings-nav-item[aria-current="page"]').textContent(), 'Letters & Letterhead');
  });

  await t.test('the shortcuts sheet row opens the guide where it was left', async () => {
    await page.getByRole('button', { name: 'Shortcuts', exact: true }).click();
    await page.getByRole('button', { name: 'Launch System Guide & Tour' }).click();
    const hub = page.getByRole('dialog', { name: 'Nuvelo HR Interactive Guide' });
    await hub.waitFor();
    assert.equal(await hub.getByRole('searchbox').inputValue(), 'LETTERHEAD');
    await hub.getByRole('button', { name: 'Clear search' }).click();
    // The kiosk article opens the kiosk the way the shell does: its own window in this host.
    await hub.getByRole('button', { name: /Punch Kiosk & Webcam Photo Audit/ }).click();
    await hub.getByRole('button', { name: /Launch Punch Kiosk/ }).click();
    await page.getByText('Punch Kiosk opened in separate window').waitFor();
    assert.equal(await hash(page), '#/settings?tab=documents');
    await app.page('kiosk', { timeout: 30000 });
    await app.request('kiosk', 'window', { action: 'close_kiosk' }).catch(() => undefined);
  });

  await t.test('every hub article with a screen opens it and closes the guide', async () => {
    for (const [title, label, target, landed] of [
      ['Architecture, Storage & Data Security', 'Settings > Data & Backups', '#/settings?tab=data', 'Backups & recovery'],
      ['Employee Directory & Printable QR Cards', 'Employees Directory', '#/employees', null],
      ['Attendance Register & Dynamic Break Policies', 'Open Attendance Register', '#/attendance', null],
      ['Leave Policies, Balances & Team Calendar', 'Open Time Off', '#/leave', null],
      ['Payroll Calculation, EPF/ETF & Bank Slips', 'Open Payroll', '#/payroll', null],
    ]) {
      // The guide reopens in the hub, where it was closed.
      await page.getByRole('button', { name: 'Guide', exact: true }).click();
      const hub = page.getByRole('dialog', { name: 'Nuvelo HR Interactive Guide' });
      await hub.waitFor();
      await hub.getByRole('navigation', { name: 'Guide articles' }).getByRole('button', { name: title }).click();
      await hub.getByRole('heading', { name: title }).waitFor();
      await hub.getByRole('button', { name: label }).click();
      await hub.waitFor({ state: 'detached' });
      await waitFor(async () => (await hash(page)) === target, { what: `${label} to open ${target}` });
      if (landed) await landedOn(page, landed);
    }
    // The shortcuts article has no screen of its own: no route button.
    await page.getByRole('button', { name: 'Guide', exact: true }).click();
    const hub = page.getByRole('dialog', { name: 'Nuvelo HR Interactive Guide' });
    await hub.getByRole('navigation', { name: 'Guide articles' }).getByRole('button', { name: /Role Permissions & Keyboard Shortcuts/ }).click();
    await hub.getByRole('heading', { name: 'Role Permissions & Keyboard Shortcuts' }).waitFor();
    assert.equal(await hub.locator('.guide-article > button').count(), 0);
    await hub.getByRole('button', { name: 'Close guide' }).click();
    await hub.waitFor({ state: 'detached' });
  });

  await t.test('every getting-started button lands where it says, even on its own route', async () => {
    for (const [label, target, landed] of [
      ['Open Opening Hours →', '#/settings?tab=attendance', 'Working hours & shifts'],
      ['Configure Rates & Payroll →', '#/settings?tab=payroll', 'Payroll & Statutory Rules'],
      ['Register Employees →', '#/employees', null],
      ['Open Calendar →', '#/leave', null],
    ]) {
      await page.evaluate(() => {
        window.location.hash = '#/getting-started';
      });
      await page.getByRole('heading', { name: 'Getting started', level: 2 }).waitFor();
      await page.getByRole('button', { name: label }).click();
      await waitFor(async () => (await hash(page)) === target, { what: `${label} to open ${target}` });
      if (landed) await landedOn(page, landed);
    }
    await page.evaluate(() => {
      window.location.hash = '#/getting-started';
    });
    await page.getByRole('button', { name: 'Launch Punch Kiosk →' }).click();
    await page.getByText('Punch Kiosk opened in separate window').waitFor();
    assert.equal(await hash(page), '#/getting-started');
    await app.request('kiosk', 'window', { action: 'close_kiosk' }).catch(() => undefined);
    // Opening the tab again starts at its top.
    await page.evaluate(() => {
      window.location.hash = '#/user-guide';
    });
    await page.getByRole('heading', { name: 'User guide', level: 2 }).waitFor();
    await page.evaluate(() => {
      window.location.hash = '#/getting-started';
    });
    await page.getByRole('heading', { name: 'Getting started', level: 2 }).waitFor();
    assert.equal(await page.locator('.shell-content').evaluate((pane) => pane.scrollTop), 0);
    // In a narrow window the settings navigation stands above the tab.
    await page.locator('.help-tab').evaluate((tab) => tab.scrollIntoView({ block: 'start' }));
    await screenshotThemes(page, 'guide', 'getting-started');
  });

  await t.test('"Replay dashboard guide" starts the tour at its first step although it was seen', async () => {
    await page.getByRole('button', { name: 'Replay dashboard guide' }).click();
    await page.getByRole('dialog', { name: 'Real-time Workspace Overview' }).waitFor();
    assert.match(await tourCard(page).textContent(), /Step 1 of 8/);
    await page.getByRole('button', { name: 'Skip guide' }).click();
    await tourCard(page).waitFor({ state: 'detached' });
  });

  await t.test('every user guide topic leads where it says', async () => {
    const topics = [
      ['Set up your business', 'Open Workspace settings →', '#/settings?tab=general'],
      ['Register services and set prices', 'Configure Statutory & Rates →', '#/settings?tab=payroll'],
      ['Register employees and roles', 'Open Employees directory →', '#/employees'],
      ['Leave types & policy', 'Manage Leave Types →', '#/settings?tab=leaves'],
      ['Public & Corporate Holidays', 'Configure Holidays →', '#/settings?tab=holidays'],
      ['Payroll & Statutory rules', 'Open Payroll Rules →', '#/settings?tab=payroll'],
      ['Official letters & letterhead', 'Configure Letterhead & Docs →', '#/settings?tab=documents'],
      ['Data backups & recovery', 'Manage Backups →', '#/settings?tab=data'],
      ['People & permissions', 'Manage Users & Permissions →', '#/settings?tab=users'],
      ['Text size & shortcuts', 'Open Text Size & Shortcuts →', '#/settings?tab=shortcuts'],
      ['Language preferences', 'Switch Language →', '#/settings?tab=language'],
      ['Audit trail & activity log', 'View Audit Trail →', '#/audit'],
      ['Kiosk station setup', 'Configure Kiosk Security →', '#/settings?tab=kiosk'],
      ['Employee photo capture', 'View Attendance Records →', '#/attendance'],
      ['Error recovery & offline resilience', 'Preview Error Screen →', '#/error-preview'],
    ];
    for (const [title, label, target] of topics) {
      await page.evaluate(() => {
        window.location.hash = '#/user-guide';
      });
      await page.getByRole('heading', { name: 'User guide', level: 2 }).waitFor();
      await page.locator('.help-topics').getByRole('button', { name: title }).click();
      await page.getByRole('button', { name: label }).click();
      await waitFor(async () => (await hash(page)) === target, { what: `${label} to open ${target}` });
    }
    await page.evaluate(() => {
      window.location.hash = '#/user-guide';
    });
    const search = page.getByRole('searchbox', { name: 'Search the guide' });
    await search.fill('backups');
    assert.equal(await page.getByText('1 topics').count(), 1);
    // Pill 4 clears the search, opens "Attendance & Kiosk PIN" and brings it into view.
    await page.getByRole('button', { name: /Create an appointment/ }).click();
    const kiosk = page.locator('.help-topics').getByRole('button', { name: 'Attendance & Kiosk PIN' });
    await waitFor(async () => (await kiosk.getAttribute('aria-expanded')) === 'true', { what: 'the kiosk topic to open' });
    await waitFor(() => kiosk.evaluate((element) => {
      const rect = element.getBoundingClientRect();
      return rect.top >= 0 && rect.bottom <= window.innerHeight;
    }), { what: 'the kiosk topic in view' });
    assert.match(await page.locator('#guide-topic-attendance-kiosk').textContent(), /supervisor PIN \(default: \d{4}\)/);
    await screenshotThemes(page, 'guide', 'user-guide');
    await page.getByRole('button', { name: 'Open Punch Kiosk →' }).click();
    await page.getByText('Punch Kiosk opened in separate window').waitFor();
    assert.equal(await hash(page), '#/user-guide');
    await app.request('kiosk', 'window', { action: 'close_kiosk' }).catch(() => undefined);
  });

  await t.test('another user meets the tour at their own first sign-in; a step without its anchor uses its box', async () => {
    await page.getByRole('link', { name: 'Sign out' }).click();
    await page.getByText('Welcome back.').waitFor();
    await signInThroughUi(page, manager);
    await page.getByRole('dialog', { name: 'Real-time Workspace Overview' }).waitFor();
    // Settings are the Administrator's: step 6 has no sidebar item and shows its fallback box.
    await page.getByRole('button', { name: 'Jump to step 6' }).click();
    await page.getByRole('dialog', { name: 'Settings & Document Generator' }).waitFor();
    assert.deepEqual(await settledBox(page.getByTestId('tour-highlight')), { left: 16, top: 480, width: 190, height: 40 });
    await page.getByRole('button', { name: 'Skip guide' }).click();
    assert.equal((await seenKeys(page)).length, 2);
  });

  await t.test('after a restart nobody meets the tour again, and it never opens over the kiosk', async () => {
    await page.evaluate(() => {
      window.location.hash = '#/';
    });
    await app.stop({ keepFiles: true });
    const again = await launchApp({ dataDir });
    try {
      const splash = await again.page('splashscreen').catch(() => null);
      await splash?.keyboard.press('Escape').catch(() => undefined);
      page = await again.page('main');
      await waitFor(() => page.locator('.shell').isVisible().catch(() => false), { timeout: 40000, what: 'the resumed sign-in' });
      await page.waitForTimeout(2500);
      assert.equal(await tourCard(page).count(), 0);

      // A reload over the kiosk with the tour unseen: nothing opens, not even by the event.
      await page.evaluate(() => {
        for (const key of Object.keys(localStorage)) if (key.startsWith('nuvelo_tutorial_seen_')) localStorage.removeItem(key);
        localStorage.setItem('nuvelo_kiosk_launch_mode', 'current');
        window.location.hash = '#/kiosk';
      });
      await page.reload();
      await page.locator('.kiosk-window').waitFor({ timeout: 30000 });
      await page.evaluate(() => window.dispatchEvent(new Event('open-onboarding-tour')));
      await page.waitForTimeout(2500);
      assert.equal(await tourCard(page).count(), 0);
      assert.equal(await page.locator('.kiosk-window').count(), 1);
    } finally {
      await again.stop();
    }
  });
});
