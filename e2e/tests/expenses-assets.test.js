// Expense claims and the asset register on the real binary: what the screens show as saved is in
// the workspace database after a restart (the page drops its local copies of these lists at
// start, so what shows came from the database), quick approvals all survive, and an Auditor sees
// the records without a control.
import assert from 'node:assert/strict';
import { rm } from 'node:fs/promises';
import { test } from 'node:test';
import { waitFor } from '../lib/launcher.js';
import { seedWorkspace, signInThroughUi } from '../lib/seed.js';
import { auditor, createUser, employee, openScreen, organization, screenshots, signOut, startSignedIn, waitForStored } from './leave-fixtures.js';

const seededClaim = (id, merchant) => ({
  id,
  createdAt: '2026-01-05T09:00:00.000Z',
  employeeId: 'seeded',
  employeeName: 'Kasun Jayasuriya',
  department: 'Sales',
  category: 'Travel',
  merchant,
  date: '2026-01-05',
  amount: 2500,
  currency: 'LKR',
  notes: 'Client visit',
  status: 'Pending',
  receiptName: `${merchant.toLowerCase()}_receipt.pdf`,
});

test('claims and assets are in the workspace after a restart, and an Auditor only reads them', async (t) => {
  const seeded = await seedWorkspace({
    settings: organization,
    requests: [
      employee('Nimal', 'Perera'),
      employee('Ayesha', 'Silva', { department: 'Engineering', title: 'Engineer' }),
      createUser(auditor),
      { method: 'saveStore', payload: { key: 'expenses', data: JSON.stringify([seededClaim('exp-1000', 'PickMe'), seededClaim('exp-1001', 'Uber')]) } },
    ],
  });
  const { dataDir } = seeded;
  t.after(() => rm(dataDir, { recursive: true, force: true }));

  let { app, main } = await startSignedIn(seeded);
  try {
    await t.test('an administrator submits and approves a claim, and approves two more at once', async () => {
      await openScreen(main, '/expenses', 'expenses');
      await main.getByRole('button', { name: 'Submit Claim' }).click();
      const dialog = main.getByRole('dialog', { name: 'Submit Business Expense Claim' });
      await dialog.getByLabel('Amount (LKR)').fill('1500.755');
      await dialog.getByLabel('Merchant / Vendor Name').fill('Hotel Grand  Hall');
      await dialog.getByLabel('Category').selectOption('Travel');
      await screenshots(main, 'expenses', 'submit-claim-dialog');
      await dialog.getByRole('button', { name: 'Submit for Approval' }).click();
      await main.locator('.toast.error', { hasText: 'at most 2 decimal places' }).waitFor();
      await dialog.getByLabel('Amount (LKR)').fill('1500.75');
      await dialog.getByRole('button', { name: 'Submit for Approval' }).click();
      await dialog.waitFor({ state: 'detached' });

      const row = main.getByRole('row', { name: /Hotel Grand Hall/ });
      assert.match((await row.textContent()).replace(/\u00a0/g, ' '), /LKR 1,500\.75.*hotel_grand_hall_receipt\.pdf.*Pending/);
      await row.getByRole('button', { name: 'Approve claim' }).click();
      await row.getByRole('button', { name: 'Mark Paid' }).waitFor();

      // Two approvals in one task: the second change is made before the first write is answered.
      await main.evaluate(() => {
        for (const merchant of ['PickMe', 'Uber']) {
          const line = [...document.querySelectorAll('tr')].find((item) => item.textContent.includes(merchant));
          line.querySelector('button[aria-label="Approve claim"]').click();
        }
      });
      const stored = await waitForStored(
        main,
        'expenses',
        (list) => list.length === 3 && list.every((claim) => claim.status === 'Approved'),
        'three approved claims in the workspace store',
      );
      assert.equal(stored.find((claim) => claim.merchant === 'Hotel Grand  Hall').amount, 1500.75);
      await screenshots(main, 'expenses', 'claims', main.locator('.module-filters'));
    });

    await t.test('an administrator registers an asset and assigns it', async () => {
      await openScreen(main, '/assets', 'assets');
      await main.getByRole('button', { name: 'Register Asset' }).click();
      const dialog = main.getByRole('dialog', { name: 'Register New Company Hardware' });
      await dialog.getByLabel('Asset / Hardware Name').fill('ThinkPad X1 Carbon');
      await dialog.getByLabel('Hardware Serial Number').fill('PF-3XK9');
      await dialog.getByLabel('Purchase Value (LKR)').fill('750000');
      await screenshots(main, 'assets', 'register-asset-dialog');
      await dialog.getByRole('button', { name: 'Register Asset' }).click();
      await dialog.waitFor({ state: 'detached' });
      const row = main.getByRole('row', { name: /ThinkPad X1 Carbon/ });
      await row.getByRole('button', { name: 'Assign' }).click();
      const assign = main.getByRole('dialog', { name: 'Assign Equipment to Team Member' });
      await assign.getByLabel('Select Team Member').selectOption({ label: 'Ayesha Silva · Engineering (Engineer)' });
      await screenshots(main, 'assets', 'assign-dialog');
      await assign.getByRole('button', { name: 'Confirm Assignment' }).click();
      await assign.waitFor({ state: 'detached' });
      await row.getByText('Ayesha Silva').waitFor();
      await waitForStored(main, 'assets', (list) => list[0]?.status === 'Assigned', 'the assignment in the workspace store');
      await screenshots(main, 'assets', 'register', main.locator('.module-filters'));
    });

    await t.test('"Copy serial" puts the serial number on the clipboard', async () => {
      const row = main.getByRole('row', { name: /ThinkPad X1 Carbon/ });
      await row.getByRole('button', { name: 'Copy serial' }).click();
      // Pasted into the screen's own search box: what the host's clipboard really holds.
      const search = main.getByPlaceholder('Search asset, serial number, employee...');
      await search.click();
      await main.keyboard.press('Control+V');
      await waitFor(async () => (await search.inputValue()) === 'PF-3XK9', { timeout: 30000, what: 'the pasted serial number' });
      assert.equal(await main.locator('.toast.error', { hasText: 'Could not copy the serial number.' }).count(), 0);
      await search.fill('');
    });
  } finally {
    await app.stop();
  }

  ({ app, main } = await startSignedIn(seeded));
  try {
    await t.test('after a restart the claims are there and approved', async () => {
      await openScreen(main, '/expenses', 'expenses');
      for (const merchant of ['Hotel Grand Hall', 'PickMe', 'Uber']) {
        const row = main.getByRole('row', { name: new RegExp(merchant) });
        assert.match(await row.textContent(), /Approved/);
      }
      const total = (await main.locator('.stat-card', { hasText: 'Total Claims Value' }).textContent()).replace(/\u00a0/g, ' ');
      assert.match(total, /LKR 6,500\.75/);
      await openScreen(main, '/assets', 'assets');
      assert.match(await main.getByRole('row', { name: /ThinkPad X1 Carbon/ }).textContent(), /Ayesha Silva.*Assigned/);
    });

    await t.test('an Auditor sees the claims and the register without a control that changes them', async () => {
      await signOut(main);
      await signInThroughUi(main, auditor);
      await openScreen(main, '/expenses', 'expenses');
      await main.getByRole('row', { name: /PickMe/ }).waitFor();
      for (const name of ['Submit Claim', 'Approve claim', 'Reject claim', 'Mark Paid']) {
        assert.equal(await main.getByRole('button', { name }).count(), 0, name);
      }
      await screenshots(main, 'expenses', 'claims-auditor', main.locator('.module-filters'));
      await openScreen(main, '/assets', 'assets');
      await main.getByRole('row', { name: /ThinkPad X1 Carbon/ }).waitFor();
      for (const name of ['Register Asset', 'Assign', 'Return', 'Service', 'Repaired']) {
        assert.equal(await main.getByRole('button', { name, exact: true }).count(), 0, name);
      }
      assert.equal(await main.getByRole('button', { name: 'Copy serial' }).count(), 1);
    });
  } finally {
    await app.stop();
  }
});
