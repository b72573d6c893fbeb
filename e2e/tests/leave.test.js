// Time off on the real binary: an HR Manager requests leave from a Friday to a Monday (two
// working days, as the service counts them) and approves it; an individual entitlement above
// the organization's allowance shows its warning and the service's limit decides the approval;
// an Auditor sees the register and balances without a control that changes anything.
import assert from 'node:assert/strict';
import { rm } from 'node:fs/promises';
import { test } from 'node:test';
import { seedWorkspace, signInThroughUi } from '../lib/seed.js';
import {
  auditor,
  createUser,
  employee,
  expectToast,
  hrManager,
  openScreen,
  organization,
  screenshots,
  serviceSnapshot,
  signOut,
  startSignedIn,
} from './leave-fixtures.js';

/** The first date on or after `from` (YYYY-MM-DD) with weekday `weekday` (0 = Sunday). */
function nextWeekday(from, weekday) {
  const date = new Date(`${from}T12:00:00Z`);
  while (date.getUTCDay() !== weekday) date.setUTCDate(date.getUTCDate() + 1);
  return date.toISOString().slice(0, 10);
}

const addDays = (text, days) => {
  const date = new Date(`${text}T12:00:00Z`);
  date.setUTCDate(date.getUTCDate() + days);
  return date.toISOString().slice(0, 10);
};

test('time off: requests, reviews, entitlements and what an Auditor sees', async (t) => {
  const seeded = await seedWorkspace({
    // An allowance of 5 Annual days keeps the limit easy to reach.
    settings: { ...organization, leaveDays: 5, workdays: [1, 2, 3, 4, 5] },
    requests: [employee('Nimal', 'Perera'), employee('Ayesha', 'Silva', { department: 'Engineering' }), createUser(hrManager), createUser(auditor)],
  });
  const year = seeded.snapshot.today.slice(0, 4);
  // Dates inside the organization's year, whatever today is: the service takes past dates too.
  const friday = nextWeekday(`${year}-02-01`, 5);
  const monday = addDays(friday, 3);
  const longStart = nextWeekday(`${year}-03-01`, 1);
  const longEnd = addDays(longStart, 7);

  const { app, main } = await startSignedIn(seeded, hrManager);
  t.after(async () => {
    await app.stop();
    await rm(seeded.dataDir, { recursive: true, force: true });
  });
  await openScreen(main, '/leave', 'leave');

  await t.test('an HR Manager requests Friday to Monday: two working days', async () => {
    await main.locator('.page-heading').getByRole('button', { name: 'New leave request' }).click();
    const dialog = main.getByRole('dialog', { name: 'A little time away' });
    const picker = dialog.getByRole('combobox', { name: 'Employee' });
    await picker.fill('Nimal');
    await picker.press('Enter');
    await dialog.getByLabel('First day').fill(friday);
    await dialog.getByLabel('Last day').fill(monday);
    await dialog.getByLabel('Reason').fill('Long weekend with family');
    const impact = dialog.locator('.leave-impact');
    assert.equal(await impact.textContent(), 'This request: 2 working days (Annual). Will leave 3d available.');
    await screenshots(main, 'leave', 'request-dialog');
    await dialog.getByRole('button', { name: 'Submit request' }).click();
    await expectToast(main, 'Leave request is ready for review');
    await dialog.waitFor({ state: 'detached' });
  });

  await t.test('the HR Manager approves it and the service stores two days', async () => {
    const row = main.getByRole('row', { name: /Nimal Perera/ });
    assert.match(await row.textContent(), /2 days.*Pending/);
    await screenshots(main, 'leave', 'register-pending', main.locator('.leave-register'));
    await row.getByRole('button', { name: 'Approve' }).click();
    const dialog = main.getByRole('dialog', { name: 'Give them room to recharge.' });
    await dialog.getByLabel('Reviewer note (optional)').fill('Enjoy the break');
    await screenshots(main, 'leave', 'approve-dialog');
    await dialog.getByRole('button', { name: 'Approve leave' }).click();
    await expectToast(main, 'Leave approved');
    const stored = (await serviceSnapshot(main)).leaves.find((leave) => leave.employeeName === 'Nimal Perera');
    assert.deepEqual([stored.days, stored.status, stored.startDate, stored.endDate], [2, 'Approved', friday, monday]);
    await main.getByRole('tab', { name: /^Approved/ }).click();
    assert.match(await main.getByRole('row', { name: /Nimal Perera/ }).textContent(), /3d annual left.*2 days.*Approved/);
  });

  await t.test('an entitlement above the allowance warns, and the service keeps the allowance', async () => {
    await main.getByRole('button', { name: 'Customize Leaves' }).click();
    const dialog = main.getByRole('dialog', { name: 'Customize Employee Leave Entitlements' });
    const picker = dialog.getByRole('combobox', { name: 'Selected Team Member' });
    await picker.fill('ayesha@');
    await picker.press('Enter');
    await dialog.getByText('Department: Engineering').waitFor();
    await dialog.getByLabel('Annual Leave days').fill('8');
    await dialog.getByText('Above the organization allowance of 5 days; approvals stay limited to 5 days.').waitFor();
    await screenshots(main, 'leave', 'entitlements-dialog');
    await dialog.getByRole('button', { name: 'Save Leave Entitlements' }).click();
    await expectToast(main, 'Custom leave entitlements saved for Ayesha Silva');
    await dialog.waitFor({ state: 'detached' });

    await main.getByRole('tab', { name: /^Employee balances/ }).click();
    const card = main.locator('.balance-card', { hasText: 'Ayesha Silva' });
    assert.match(await card.textContent(), /Custom.*Remaining: 5d.*Annual: 0\/8d/);
    await screenshots(main, 'leave', 'balances', main.locator('.leave-filters'));
    await card.getByRole('button', { name: 'Request' }).click();
    const request = main.getByRole('dialog', { name: 'A little time away' });
    await request.getByLabel('First day').fill(longStart);
    await request.getByLabel('Last day').fill(longEnd);
    await request.getByLabel('Reason').fill('Family wedding abroad');
    assert.equal(
      await request.locator('.leave-impact').textContent(),
      'This request: 6 working days (Annual). ⚠️ Warning: Exceeds remaining Annual allowance (5d available). Will leave -1d available.',
    );
    await request.getByRole('button', { name: 'Submit request' }).click();
    await expectToast(main, 'Leave request is ready for review');

    await main.getByRole('tab', { name: /^Pending/ }).click();
    await main.getByRole('row', { name: /Ayesha Silva/ }).getByRole('button', { name: 'Approve' }).click();
    const review = main.getByRole('dialog', { name: 'Give them room to recharge.' });
    await review.getByRole('button', { name: 'Approve leave' }).click();
    await expectToast(main, 'This request exceeds the Annual leave balance (5 days)');
    assert.equal(await review.isVisible(), true);
    await review.getByRole('button', { name: 'Cancel' }).click();
    const stored = (await serviceSnapshot(main)).leaves.find((leave) => leave.employeeName === 'Ayesha Silva');
    assert.equal(stored.status, 'Pending');
  });

  await t.test('the team calendar shows who is away on each day', async () => {
    await main.getByRole('tab', { name: 'Team calendar' }).click();
    const calendar = main.locator('.team-calendar');
    const month = new Intl.DateTimeFormat('en', { month: 'long', year: 'numeric', timeZone: 'UTC' }).format(new Date(`${friday}T12:00:00Z`));
    const today = seeded.snapshot.today;
    const step = friday < today ? 'Previous month' : 'Next month';
    while ((await calendar.locator('h3').textContent()) !== month) await calendar.getByRole('button', { name: step }).click();
    const day = (date) => new Intl.DateTimeFormat('en', { month: 'short', day: 'numeric', year: 'numeric', timeZone: 'UTC' }).format(new Date(`${date}T12:00:00Z`));
    const fridayCell = calendar.getByRole('button', { name: `${day(friday)}: 1 away` });
    assert.match(await fridayCell.textContent(), /Nimal Perera/);
    await fridayCell.click();
    assert.match(await calendar.locator('.calendar-detail').textContent(), /Nimal Perera.*Annual.*Approved/);
    await screenshots(main, 'leave', 'team-calendar', calendar.locator('.calendar-head'));
  });

  await t.test('an Auditor sees the register and balances without a control that changes them', async () => {
    await signOut(main);
    await signInThroughUi(main, auditor);
    await openScreen(main, '/leave', 'leave');
    await main.getByRole('row', { name: /Ayesha Silva/ }).waitFor();
    for (const name of ['New leave request', 'Customize Leaves', 'Approve', 'Decline']) {
      assert.equal(await main.getByRole('button', { name, exact: true }).count(), 0, name);
    }
    assert.match(await main.getByRole('row', { name: /Ayesha Silva/ }).textContent(), /Awaiting review/);
    await screenshots(main, 'leave', 'screen-auditor');
    await screenshots(main, 'leave', 'register-auditor', main.locator('.leave-register'));
    await main.getByRole('tab', { name: /^Employee balances/ }).click();
    await main.locator('.balance-card').first().waitFor();
    for (const name of ['Customize', 'Request']) {
      assert.equal(await main.getByRole('button', { name, exact: true }).count(), 0, name);
    }
  });
});
