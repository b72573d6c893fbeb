// The audit trail on the real binary, signed in as an Auditor: times in the workspace zone (one
// chosen so that the date differs from the UTC date now), search, sorting by the instant, the
// export; then a zone this engine does not know shows UTC times instead of the error page.
// Screenshots go to e2e/artifacts/audit/.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { expectedCsv } from '../lib/documents.js';
import { bridge, expectToast, openRoute, screenshotThemes } from '../lib/screens.js';
import { administrator, launchSeeded, signInThroughUi } from '../lib/seed.js';

const auditor = { name: 'Anura Auditor', email: 'anura@example.com', password: 'anura-password', role: 'Auditor' };
// Fourteen hours east of UTC the date is already tomorrow from 10:00 UTC on; eleven hours west
// it is still yesterday before 11:00 UTC.
const zone = new Date().getUTCHours() >= 10 ? 'Pacific/Kiritimati' : 'Pacific/Pago_Pago';
const organization = {
  companyAddress: '42 Galle Road, Colombo 03',
  companyPhone: '+94 11 234 5678',
  companyEmail: 'hr@example.com',
  timezone: zone,
};

const employee = (firstName) => ({
  method: 'saveEmployee',
  payload: {
    firstName, lastName: 'Perera', email: `${firstName.toLowerCase()}@example.com`, department: 'Finance', title: 'Analyst',
    location: 'Colombo', type: 'Full-time', status: 'Active', hireDate: '2025-01-01', salary: 10_000_000,
  },
});

const when = (createdAt, timeZone) =>
  new Intl.DateTimeFormat('en', { dateStyle: 'medium', timeStyle: 'short', timeZone }).format(new Date(createdAt));
// In the system's zone data (so the service accepts it) but not in this engine's.
const unknownZone = 'America/Ciudad_Juarez';
const plain = (text) => text.replace(/[\u202f\u00a0]/g, ' ');

test('the audit trail for an Auditor, in the workspace zone', async (t) => {
  const files = await mkdtemp(path.join(tmpdir(), 'nuvelo-audit-'));
  t.after(() => rm(files, { recursive: true, force: true }));
  const { main } = await launchSeeded(t, {
    settings: organization,
    requests: [
      ...['Nimal', 'Kumari', 'Ruwan', 'Dilani', 'Saman', 'Chamari', 'Kasun', 'Ishara', 'Tharindu'].map(employee),
      { method: 'payroll', payload: { period: '2026-02', allowances: 0, deductions: 0 } },
      { method: 'createUser', payload: auditor },
    ],
    user: auditor,
    launch: { env: { TZ: 'UTC' }, dialogAnswers: [path.join(files, 'audit.csv')] },
  });
  const table = main.getByRole('table', { name: 'Audit trail' });
  const column = async (index) =>
    (await table.locator('tbody tr').evaluateAll((rows, i) => rows.map((row) => row.querySelectorAll('td')[i].textContent), index)).map(plain);

  await t.test('an Auditor sees the audit trail and reports, not payroll', async () => {
    const nav = main.getByRole('complementary');
    await nav.getByText('Audit trail', { exact: true }).waitFor();
    assert.equal(await nav.getByText('Payroll', { exact: true }).count(), 0);
    await openRoute(main, '/payroll', 'payroll');
    await main.getByText('Payroll is restricted').waitFor();
    await openRoute(main, '/reports', 'reports');
    assert.deepEqual(await main.getByRole('heading', { level: 3 }).allTextContents(), [
      'Employee directory', 'Attendance register', 'Leave history', 'Audit history',
    ]);
    assert.ok((await bridge(main, 'snapshot')).employees.every((e) => !('salary' in e)));
  });

  await t.test('times show in the workspace zone, where the date is not the UTC date', async () => {
    await openRoute(main, '/audit', 'audit');
    const { audit } = await bridge(main, 'snapshot');
    const shown = await column(3);
    assert.equal(shown.length, 8);
    assert.deepEqual(shown, audit.slice(0, 8).map((entry) => plain(when(entry.createdAt, zone))));
    assert.notEqual(shown[0].split(',').slice(0, 2).join(','), plain(when(audit[0].createdAt, 'UTC')).split(',').slice(0, 2).join(','));
    await screenshotThemes(main, 'audit', 'audit-auditor');
  });

  await t.test('search finds every entry of an actor, and payroll in any letter case', async () => {
    const search = main.getByRole('searchbox', { name: 'Search audit' });
    await search.fill('PAYROLL');
    const actions = await column(0);
    assert.ok(actions.length > 0 && actions.every((action) => /payroll/i.test(action)), actions.join(' | '));
    await search.fill(administrator.name.toLowerCase());
    const { audit } = await bridge(main, 'snapshot');
    const byAdmin = audit.filter((entry) => `${entry.action} ${entry.actor} ${entry.detail}`.toLowerCase().includes(administrator.name.toLowerCase()));
    await main.getByText(`${byAdmin.length} records · Page 1 of ${Math.ceil(byAdmin.length / 8)}`).waitFor();
    await search.fill('');
  });

  await t.test('When sorts by the instant', async () => {
    await main.getByRole('button', { name: 'When' }).click();
    const { audit } = await bridge(main, 'snapshot');
    const oldest = [...audit].sort((a, b) => (a.createdAt < b.createdAt ? -1 : a.createdAt > b.createdAt ? 1 : a.id - b.id)).slice(0, 8);
    assert.deepEqual(await column(1), oldest.map((entry) => entry.detail));
  });

  await t.test('Export audit writes the entries the Auditor sees', async () => {
    const { audit } = await bridge(main, 'snapshot');
    await main.getByRole('button', { name: 'Export audit' }).click();
    await expectToast(main, 'Your report has been exported');
    assert.deepEqual(readFileSync(path.join(files, 'audit.csv')), expectedCsv(audit));
  });

  await t.test('a zone the engine does not know shows UTC times, not the error page', async (st) => {
    await main.getByRole('link', { name: 'Sign out' }).first().click();
    await signInThroughUi(main);
    const { settings } = await bridge(main, 'snapshot');
    const stored = await main.evaluate((record) => window.nuveloHost.request('settings', record), { ...settings, timezone: unknownZone });
    if (!stored.ok) {
      st.skip(`the service refuses the zone: ${stored.error}`);
      return;
    }
    const known = await main.evaluate((timeZone) => {
      try {
        new Intl.DateTimeFormat('en', { timeZone });
        return true;
      } catch {
        return false;
      }
    }, unknownZone);
    if (known) {
      st.skip(`this engine knows ${unknownZone}`);
      return;
    }
    await main.reload();
    await main.locator('.shell').waitFor({ timeout: 30000 });
    await openRoute(main, '/audit', 'audit');
    const { audit } = await bridge(main, 'snapshot');
    const shown = await column(3);
    assert.deepEqual(shown, audit.slice(0, 8).map((entry) => `${plain(when(entry.createdAt, 'UTC'))} UTC`));
    assert.equal(await main.getByText('A small pause. A fresh start.').count(), 0);
    await screenshotThemes(main, 'audit', 'audit-unknown-zone');
  });
});
