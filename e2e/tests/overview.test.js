// The overview dashboard on the real binary: figures and trend from seeded attendance, a punch
// made in the kiosk window reaching the main window on focus, roles, onboarding and promotion,
// the workplace clock (statuses, popover, preferences, a zone the web view does not know).
// Screenshots in both themes go to e2e/artifacts/overview/.
import assert from 'node:assert/strict';
import { rm } from 'node:fs/promises';
import { test } from 'node:test';
import { launchApp, waitFor } from '../lib/launcher.js';
import { screenshotThemes } from '../lib/screens.js';
import { administrator, headless, markTourSeen, seededUserIds, seedWorkspace, signInThroughUi } from '../lib/seed.js';

// The clock tests move the page's time by hours: no inactivity sign-out in between.
const setupSettings = { companyAddress: '42 Galle Road, Colombo 03', companyPhone: '+94 11 234 5678', inactivityLockMinutes: 0 };
const password = 'correct horse battery staple';
const people = {
  hr: { name: 'Hiruni Manager', email: 'hiruni@example.com', password, role: 'HR Manager' },
  officer: { name: 'Oshan Officer', email: 'oshan@example.com', password, role: 'Attendance Officer' },
  auditor: { name: 'Anura Auditor', email: 'anura@example.com', password, role: 'Auditor' },
};
const day = 86_400_000;

const addDays = (date, days) => new Date(Date.parse(`${date}T00:00:00Z`) + days * day).toISOString().slice(0, 10);
const yearsBefore = (date, years) => `${Number(date.slice(0, 4)) - years}${date.slice(4)}`;
const login = (user = administrator) => ({ method: 'login', payload: { email: user.email, password: user.password } });

async function run(dataDir, requests, user = administrator) {
  const envelopes = await headless(dataDir, [login(user), ...requests]);
  envelopes.forEach((envelope, index) => assert.equal(envelope.ok, true, `${requests[index - 1]?.method}: ${envelope.error}`));
  return envelopes.at(-1).data;
}

/**
 * A workspace with eight employees (one archived, one onboarding with a shift and a salary),
 * three more users, a fortnight of attendance, an approved leave covering today and a pending
 * one, and a birthday tomorrow. Returns what the figures must be.
 */
async function seedOverview() {
  const seeded = await seedWorkspace({
    settings: setupSettings,
    requests: [
      { method: 'saveShift', payload: { name: 'Day shift', start: '09:00', end: '18:00', breakMinutes: 60, color: 'blue' } },
      ...Object.values(people).map((user) => ({ method: 'createUser', payload: user })),
    ],
  });
  const { dataDir } = seeded;
  const today = seeded.snapshot.today;
  const shiftId = seeded.envelopes[0].data.shifts[0].id;
  // Anniversaries months away unless a hire date is given.
  const person = (firstName, lastName, change = {}) => ({
    firstName,
    lastName,
    email: `${firstName.toLowerCase()}@example.com`,
    department: 'Operations',
    title: 'Associate',
    location: 'Head office',
    phone: '',
    type: 'Full-time',
    status: 'Active',
    hireDate: yearsBefore(addDays(today, 120), 2),
    ...change,
  });
  const staff = await run(dataDir, [
    person('Nimal', 'Silva', { hireDate: yearsBefore(today, 1) }),
    person('Amara', 'Perera', { hireDate: yearsBefore(addDays(today, 2), 3), department: 'Finance' }),
    person('Ruwan', 'Jayasuriya'),
    person('Dilani', 'Wickramasinghe', { department: 'Retail' }),
    person('Sunil', 'Bandara'),
    person('Chamari', 'Atapattu & Sons'),
    person('Kumari', 'Fernando', { status: 'Onboarding', title: 'Cashier', department: 'Retail', shiftId, salary: 8_500_000 }),
    person('Old', 'Timer'),
  ].map((payload) => ({ method: 'saveEmployee', payload })));
  const id = Object.fromEntries(staff.employees.map((item) => [item.firstName, item.id]));

  // Punches today a minute ago (on today's date in the organization's zone), earlier days
  // at 09:00 or, late, at 09:30 Colombo time.
  const now = Date.now() - 60_000;
  const todayIn = new Date(now).toISOString();
  const punch = (name, date, late = false) => ({
    method: 'attendance',
    payload: date === today
      ? { employeeId: id[name], workDate: date, clockIn: todayIn, clockOut: null, breakMinutes: 0, reason: 'Seeded punch' }
      : {
        employeeId: id[name],
        workDate: date,
        clockIn: `${date}T${late ? '04:00' : '03:30'}:00Z`,
        clockOut: `${date}T12:30:00Z`,
        breakMinutes: 60,
        reason: 'Seeded punch',
      },
  });
  const attendance = [
    punch('Nimal', today), punch('Amara', today), punch('Ruwan', today), punch('Old', today),
    punch('Nimal', addDays(today, -1)), punch('Amara', addDays(today, -1), true), punch('Dilani', addDays(today, -1)),
    punch('Nimal', addDays(today, -3), true), punch('Sunil', addDays(today, -6)),
    punch('Nimal', addDays(today, -7)), punch('Amara', addDays(today, -10), true), punch('Ruwan', addDays(today, -13)),
    punch('Ruwan', addDays(today, -14)),
  ];
  const leaves = await run(dataDir, [
    ...attendance,
    { method: 'requestLeave', payload: { employeeId: id.Dilani, type: 'Annual', startDate: addDays(today, -1), endDate: addDays(today, 1), reason: 'Family wedding' } },
    { method: 'requestLeave', payload: { employeeId: id.Sunil, type: 'Casual', startDate: addDays(today, 7), endDate: addDays(today, 9), reason: 'Moving house' } },
    {
      method: 'saveStore',
      payload: { key: 'employee_profiles', data: JSON.stringify({ [id.Chamari]: { dateOfBirth: yearsBefore(addDays(today, 1), 30) } }) },
    },
  ]);
  const wedding = leaves.leaves.find((leave) => leave.employeeId === id.Dilani);
  // The archived employee punched today before leaving: the trend counts the row, the figures do not.
  const final = await run(dataDir, [
    { method: 'reviewLeave', payload: { id: wedding.id, status: 'Approved', reason: '' } },
    { method: 'archiveEmployee', payload: { id: id.Old } },
  ]);
  const moving = final.leaves.find((leave) => leave.employeeId === id.Sunil);
  const lastWeek = attendance.filter(({ payload }) => payload.workDate >= addDays(today, -6)).length;
  const fortnight = attendance.filter(({ payload }) => payload.workDate >= addDays(today, -13)).length;
  return { dataDir, today, id, movingDays: moving.days, userIds: seededUserIds([seeded.snapshot, ...seeded.envelopes.map((e) => e.data), final]), lastWeek, fortnight };
}

const figure = (page, label) => page.locator('.stat-card', { hasText: label }).locator('.stat-figure').textContent();

async function signInAs(main, user) {
  await main.getByRole('link', { name: 'Sign out' }).click();
  await main.getByText('Welcome back.').waitFor();
  await signInThroughUi(main, user);
  await main.locator('[data-screen="overview"]').waitFor();
}

/** Seeds the overview's workspace, starts the application on it and signs `user` in. */
async function openOverview(t, user = administrator) {
  const seed = await seedOverview();
  const app = await launchApp({ dataDir: seed.dataDir });
  t.after(async () => {
    await app.stop();
    await rm(seed.dataDir, { recursive: true, force: true });
  });
  const main = await app.page('main');
  const errors = [];
  main.on('pageerror', (error) => errors.push(error.message));
  await waitFor(() => main.getByLabel('Email address').isVisible().catch(() => false), { timeout: 30000, what: 'the sign-in screen' });
  await markTourSeen(main, seed.userIds);
  await signInThroughUi(main, user);
  await main.locator('[data-screen="overview"]').waitFor();
  return { seed, app, main, errors };
}

test('the overview of a seeded workspace', async (t) => {
  const { seed, app, main, errors } = await openOverview(t);

  await t.test('figures, banner and trend follow the seeded attendance', async () => {
    // Staff 7 (the archived employee is left out); on duty 3; Dilani on approved leave; pending 1.
    assert.deepEqual(
      [await figure(main, 'On duty today'), await figure(main, 'On approved leave'), await figure(main, 'Total active staff'), await figure(main, 'Pending time-off')],
      ['3', '1', '7', '1'],
    );
    assert.equal(await main.getByTestId('banner-line').textContent(), '3 team members on duty · 1 on approved leave · 7 active in directory.');
    const weekday = new Date(`${seed.today}T12:00:00Z`).toLocaleDateString('en', { weekday: 'long', month: 'long', day: 'numeric', timeZone: 'UTC' });
    assert.equal(await main.getByTestId('banner-date').textContent(), weekday);
    assert.equal(await main.getByTestId('attendance-rate').textContent(), '43%');
    const short = (date) => new Date(`${date}T12:00:00Z`).toLocaleDateString('en', { weekday: 'short', timeZone: 'UTC' });
    const trendLine = () => main.getByTestId('trend-line').textContent();
    assert.equal(await trendLine(), `${short(addDays(seed.today, -6))} – ${short(seed.today)} · ${seed.lastWeek} total shifts recorded`);
    const ticks = main.locator('.recharts-xAxis-tick-labels .recharts-cartesian-axis-tick-value');
    await waitFor(async () => (await ticks.count()) === 7, { what: 'seven day labels' });
    await main.getByRole('group', { name: 'Attendance chart period' }).getByRole('button', { name: 'Last 14 days' }).click();
    assert.equal(await trendLine(), `${short(addDays(seed.today, -13))} – ${short(seed.today)} · ${seed.fortnight} total shifts recorded`);
    await waitFor(async () => (await ticks.count()) === 14, { what: 'all fourteen day labels' });
    const surface = main.locator('.recharts-surface').first();
    assert.equal(Math.round((await surface.boundingBox()).height), 220);
    assert.ok((await main.locator('.recharts-cartesian-grid-horizontal line[stroke-dasharray="3 5"]').count()) > 0);
    // The tooltip is headed by the date of the point under the pointer.
    await surface.scrollIntoViewIfNeeded();
    const firstTick = await ticks.first().boundingBox();
    const chart = await surface.boundingBox();
    await main.mouse.move(chart.x + chart.width / 2, chart.y + chart.height / 2);
    await main.mouse.move(firstTick.x + firstTick.width / 2 + 4, chart.y + chart.height / 2, { steps: 5 });
    const tooltip = main.locator('.recharts-tooltip-wrapper');
    const first = new Date(`${addDays(seed.today, -13)}T12:00:00Z`).toLocaleDateString('en', {
      weekday: 'short', month: 'short', day: 'numeric', year: 'numeric', timeZone: 'UTC',
    });
    let shown = '';
    await waitFor(async () => {
      shown = (await tooltip.textContent()) ?? '';
      return shown.includes(first);
    }, { what: `the tooltip of ${first}` }).catch((error) => {
      throw new Error(`${error.message}; it shows "${shown}"`);
    });
    assert.match(await tooltip.textContent(), /Present : 1/);
    await screenshotThemes(main, 'overview', 'overview');
    await main.locator('.shell-content').evaluate((pane) => pane.scrollTo(0, pane.scrollHeight / 2));
    await screenshotThemes(main, 'overview', 'overview-middle');
    await main.locator('.shell-content').evaluate((pane) => pane.scrollTo(0, pane.scrollHeight));
    await screenshotThemes(main, 'overview', 'overview-lower');
    await main.locator('.shell-content').evaluate((pane) => pane.scrollTo(0, 0));
  });

  await t.test('celebrations, team and approvals', async () => {
    const celebrations = main.getByRole('region', { name: 'Upcoming celebrations' });
    const rows = celebrations.locator('.ov-milestone');
    assert.deepEqual(await rows.locator('.ov-milestone-when strong').allTextContents(), ['Today 🎉', 'Tomorrow', 'In 2 days']);
    assert.equal(await celebrations.getByText('1st Work Anniversary · 1 yr at Nuvelo').count(), 1);
    assert.equal(await celebrations.getByText('Turning 30 years old · Birthday celebration').count(), 1);
    assert.equal(await celebrations.getByText('3rd Work Anniversary · 3 yrs at Nuvelo').count(), 1);
    await rows.first().getByRole('button', { name: 'Wish' }).click();
    await rows.first().getByRole('button', { name: 'Wished ✓' }).waitFor();
    assert.equal(await main.locator('.toast').textContent(), '🎉 Sent warm wishes to Nimal Silva!');

    const approvals = main.getByRole('region', { name: 'Pending approvals' });
    assert.equal(
      await approvals.locator('.ov-approval-text small').textContent(),
      `Casual leave · ${seed.movingDays} ${seed.movingDays === 1 ? 'day' : 'days'}`,
    );
    // A name with "&" reaches the directory's search intact.
    await main.getByRole('region', { name: 'Your team' }).getByRole('button', { name: /Chamari Atapattu & Sons/ }).click();
    await waitFor(async () => (await main.evaluate(() => window.location.hash)) === '#/employees?search=Chamari%20Atapattu%20%26%20Sons', {
      what: 'the directory searching for the encoded name',
    });
    await main.getByRole('link', { name: 'Overview' }).click();
    await main.locator('[data-screen="overview"]').waitFor();
  });

  await t.test('"Add employee" opens the add-employee dialog', async () => {
    await main.getByRole('button', { name: 'Add employee' }).click();
    const dialog = main.getByRole('dialog', { name: 'Register New Employee' });
    await dialog.waitFor();
    await main.keyboard.press('Escape');
    await dialog.waitFor({ state: 'detached' });
  });

  await t.test('a punch made in the kiosk window shows in the main window after focus', async () => {
    await app.request('main', 'window', { action: 'open_kiosk' });
    const kiosk = await app.page('kiosk', { timeout: 30000 });
    assert.ok(kiosk);
    const reply = await app.request('kiosk', 'attendance', {
      employeeId: seed.id.Sunil,
      workDate: seed.today,
      clockIn: new Date(Date.now() - 30_000).toISOString(),
      clockOut: null,
      breakMinutes: 0,
      reason: 'Kiosk punch',
    });
    assert.equal(reply.ok, true, reply.error);
    assert.equal(await figure(main, 'On duty today'), '3');
    // The main window asks again when it gains focus (at most once a minute).
    await waitFor(async () => {
      await main.evaluate(() => window.dispatchEvent(new Event('focus')));
      return (await figure(main, 'On duty today')) === '4';
    }, { timeout: 75_000, interval: 2000, what: 'the kiosk punch to reach the overview' });
    assert.equal(await main.getByTestId('banner-line').textContent(), '4 team members on duty · 1 on approved leave · 7 active in directory.');
    await app.request('kiosk', 'window', { action: 'close_kiosk' }).catch(() => undefined);
  });

  await t.test('the workplace clock and its popover', async () => {
    const clock = main.getByRole('button', { name: /^Real-time analog clock: / });
    assert.match(await clock.getAttribute('aria-label'), /^Real-time analog clock: \d\d:\d\d [AP]M, Asia\/Colombo$/);
    const secondHand = main.locator('[data-hand="second"]');
    const before = await secondHand.getAttribute('data-angle');
    await waitFor(async () => (await secondHand.getAttribute('data-angle')) !== before, { what: 'the second hand to move' });
    await clock.click();
    const popover = main.getByRole('dialog', { name: 'WORKPLACE CLOCK' });
    await popover.waitFor();
    assert.match(await popover.getByTestId('clock-digital').textContent(), /^\d\d:\d\d:\d\d [AP]M$/);
    assert.match(await popover.textContent(), /Asia\/Colombo GMT\+5:30/);
    // The device runs in UTC here, another zone than the workplace's.
    assert.match(await popover.textContent(), /Device Time:\d\d:\d\d:\d\d [AP]M/);
    const box = await popover.boundingBox();
    const width = await main.evaluate(() => window.innerWidth);
    assert.equal(Math.round(box.width), 290);
    assert.ok(box.x >= 16 && box.x + box.width <= width - 16);
    await popover.getByRole('button', { name: '12H' }).click();
    assert.match(await popover.getByTestId('clock-digital').textContent(), /^\d\d:\d\d:\d\d$/);
    await popover.getByRole('button', { name: 'Tick' }).click();
    assert.deepEqual(
      await main.evaluate(() => [localStorage.getItem('nuvelo_clock_format'), localStorage.getItem('nuvelo_clock_movement')]),
      ['24h', 'tick'],
    );
    await popover.getByRole('button', { name: 'Pin popover open' }).click();
    await main.locator('.ov-banner h2').click();
    assert.equal(await popover.count(), 1, 'a pinned popover stays open');
    await screenshotThemes(main, 'overview', 'clock-popover');
    await popover.getByRole('button', { name: 'Unpin popover' }).click();
    await main.locator('.ov-banner h2').click();
    await popover.waitFor({ state: 'detached' });
    assert.match(await clock.getAttribute('aria-label'), /^Real-time analog clock: \d\d:\d\d, Asia\/Colombo$/);
  });

  await t.test('statuses at fixed workplace times', async () => {
    // 08:30 and 20:15 in Colombo on a Wednesday, and 11:00 on a Saturday, on the page's clock.
    const colombo = (date, time) => new Date(`${date}T${time}:00+05:30`);
    const wednesday = addDays('2026-12-16', 0);
    await main.clock.install({ time: colombo(wednesday, '08:30') });
    await main.reload();
    await main.locator('[data-screen="overview"]').waitFor({ timeout: 30000 });
    const caption = main.locator('.clock-caption');
    await waitFor(async () => (await caption.textContent()) === 'Before ShiftOpens at 09:00 AM (0h 29m to start)', { what: 'before-shift status' });
    // 08:30 and a few seconds: hour hand 255° and a little, minute hand 180° and a little.
    const hand = async (name) => Number(await main.locator(`[data-hand="${name}"]`).getAttribute('data-angle'));
    const [hour, minute] = [await hand('hour'), await hand('minute')];
    assert.ok(hour >= 255 && hour < 255.5, `hour hand at ${hour}°`);
    assert.ok(minute >= 180 && minute < 186, `minute hand at ${minute}°`);
    for (const [date, time, text] of [
      [wednesday, '20:15', "After HoursShift ended at 06:00 PM"],
      [wednesday, '12:00', "Business Hours · Active5h 59m left in today's shift"],
      ['2026-12-19', '11:00', 'Weekend / Off DayWorkspace is closed today.'],
    ]) {
      await main.clock.setSystemTime(colombo(date, time));
      await main.clock.runFor(1000);
      await waitFor(async () => (await caption.textContent()) === text, { what: `${time} on ${date}` });
    }
    assert.deepEqual(errors, []);
  });

  await t.test('a workplace zone the web view does not know shows UTC, marked, without an error page', async () => {
    const snapshot = await run(seed.dataDir, [{ method: 'snapshot', payload: {} }]);
    await run(seed.dataDir, [{ method: 'settings', payload: { ...snapshot.settings, timezone: 'America/Ciudad_Juarez' } }]);
    await main.reload();
    await main.locator('[data-screen="overview"]').waitFor({ timeout: 30000 });
    const clock = main.getByRole('button', { name: /^Real-time analog clock: / });
    await waitFor(async () => /, UTC$/.test(await clock.getAttribute('aria-label')), { timeout: 75_000, what: 'the clock in UTC' });
    assert.match(await clock.getAttribute('aria-label'), /^Real-time analog clock: \d\d:\d\d UTC, UTC$/);
    await clock.click();
    const popover = main.getByRole('dialog', { name: 'WORKPLACE CLOCK' });
    assert.match(await popover.getByTestId('clock-digital').textContent(), / UTC$/);
    await main.clock.runFor(3000);
    assert.equal(await main.getByText('Error · Workspace recovery').count(), 0);
    assert.deepEqual(errors, []);
  });

  await t.test('broken stored checklists and birth dates show safely', async () => {
    // Written by another program or an old import: an empty checklist, junk entries, and birth
    // dates that are not real dates or not text at all.
    const onboarding = [42, null, 'x', { id: `onboarding-${seed.id.Kumari}`, employeeId: seed.id.Kumari, tasks: [] }];
    // A day past the end of its month that a lax reading would roll into the coming ten days.
    const [, month, dayOfMonth] = addDays(seed.today, 10).split('-').map(Number);
    const before = month === 1 ? 12 : month - 1;
    const overflow = new Date(Date.UTC(1990, before, 0)).getUTCDate() + dayOfMonth;
    const profiles = {
      [seed.id.Chamari]: { dateOfBirth: `1990-${String(before).padStart(2, '0')}-${overflow}` },
      [seed.id.Sunil]: { dateOfBirth: 19900101 },
      [seed.id.Ruwan]: { dateOfBirth: { year: 1990 } },
      [seed.id.Amara]: 'not a profile',
    };
    await run(seed.dataDir, [
      { method: 'saveStore', payload: { key: 'onboarding', data: JSON.stringify(onboarding) } },
      { method: 'saveStore', payload: { key: 'employee_profiles', data: JSON.stringify(profiles) } },
    ]);
    await main.reload();
    await main.locator('[data-screen="overview"]').waitFor({ timeout: 30000 });
    const checklists = main.getByRole('region', { name: 'Onboarding checklists' });
    await waitFor(async () => (await checklists.locator('.ov-progress-text').textContent().catch(() => '')) === '0% Done', {
      what: 'the empty checklist at 0 %',
    });
    assert.equal(await checklists.getByRole('checkbox').count(), 0);
    assert.equal(await checklists.getByRole('button', { name: 'Promote to Active Employee' }).count(), 0);
    const celebrations = main.getByRole('region', { name: 'Upcoming celebrations' });
    assert.equal(await celebrations.locator('.ov-type.birthday').count(), 0);
    // Case-sensitive: "Fernando" holds "nan".
    assert.equal(await main.getByText(/NaN/).count(), 0);
    assert.equal(await main.getByText('Error · Workspace recovery').count(), 0);
    assert.deepEqual(errors, []);
  });
});

test('roles, onboarding checklists and promotion', async (t) => {
  const { seed, main } = await openOverview(t, people.officer);
  const checklists = main.getByRole('region', { name: 'Onboarding checklists' });

  for (const user of [people.officer, people.auditor]) {
    await t.test(`${user.role}: no Add employee, read-only checklists, no promotion`, async () => {
      if (user !== people.officer) await signInAs(main, user);
      assert.equal(await main.getByRole('button', { name: 'Add employee' }).count(), 0);
      const boxes = checklists.getByRole('checkbox');
      assert.equal(await boxes.count(), 6);
      for (const box of await boxes.all()) assert.equal(await box.isDisabled(), true);
      assert.equal(await main.getByRole('button', { name: 'Promote to Active Employee' }).count(), 0);
    });
  }

  await t.test('HR Manager: ticks every task and promotes, keeping salary and shift', async () => {
    await signInAs(main, people.hr);
    await main.getByRole('button', { name: 'Add employee' }).waitFor();
    const boxes = checklists.getByRole('checkbox');
    for (const box of await boxes.all()) {
      const title = (await box.locator('xpath=..').textContent()).trim();
      await box.check();
      await waitFor(async () => (await main.locator('.toast').textContent().catch(() => '')) === `Completed task: "${title}"`, {
        what: `the toast for ${title}`,
      });
    }
    assert.equal(await checklists.locator('.ov-progress-text').textContent(), '100% Done');
    await screenshotThemes(main, 'overview', 'onboarding-complete');
    await checklists.getByRole('button', { name: 'Promote to Active Employee' }).click();
    await checklists.getByText('All new hire onboarding checklists are complete.').waitFor();
    assert.equal(await main.locator('.toast').textContent(), '🎉 Kumari Fernando has completed onboarding and is now Active!');
    const after = await run(seed.dataDir, [{ method: 'snapshot', payload: {} }]);
    const kumari = after.employees.find((item) => item.id === seed.id.Kumari);
    assert.deepEqual([kumari.status, kumari.salary, kumari.shiftId !== null], ['Active', 8_500_000, true]);
    const stored = JSON.parse(after.store.onboarding);
    assert.equal(stored.find((record) => record.employeeId === seed.id.Kumari).tasks.every((task) => task.done), true);
  });
});
