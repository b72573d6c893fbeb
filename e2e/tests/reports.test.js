// Reports on the real binary: every report exported through the scripted save dialog and
// compared byte for byte with the rows of the signed-in role's snapshot; the department filter,
// a cancelled dialog and a replaced file; then what an HR Manager and an Attendance Officer see.
// Screenshots go to e2e/artifacts/reports/.
import assert from 'node:assert/strict';
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { expectedCsv } from '../lib/documents.js';
import { waitFor } from '../lib/launcher.js';
import { bridge, expectToast, openRoute, screenshotThemes, toastNow } from '../lib/screens.js';
import { launchSeeded, signInThroughUi } from '../lib/seed.js';

const organization = { companyAddress: '42 Galle Road, Colombo 03', companyPhone: '+94 11 234 5678', companyEmail: 'hr@example.com' };
const people = {
  hr: { name: 'Harsha Manager', email: 'harsha@example.com', password: 'harsha-password', role: 'HR Manager' },
  officer: { name: 'Oshadi Officer', email: 'oshadi@example.com', password: 'oshadi-password', role: 'Attendance Officer' },
};

const employee = (firstName, lastName, department, change = {}) => ({
  method: 'saveEmployee',
  payload: {
    firstName,
    lastName,
    email: `${firstName.toLowerCase()}@example.com`,
    department,
    title: 'Analyst',
    location: 'Colombo',
    type: 'Full-time',
    status: 'Active',
    hireDate: '2025-01-01',
    salary: 25_000_000,
    ...change,
  },
});

const cards = ['Employee directory', 'Attendance register', 'Leave history', 'Payroll summary', 'Audit history'];

async function signOut(main) {
  await main.getByRole('link', { name: 'Sign out' }).first().click();
  await main.getByLabel('Email address').waitFor({ timeout: 30000 });
}

test('reports exported through the save dialog, for each role what it may see', async (t) => {
  const files = await mkdtemp(path.join(tmpdir(), 'nuvelo-reports-'));
  const file = (name) => path.join(files, name);
  writeFileSync(file('replace.csv'), 'x'.repeat(100_000));
  t.after(() => rm(files, { recursive: true, force: true }));
  const { main, app, envelopes } = await launchSeeded(t, {
    settings: organization,
    requests: [
      employee('Nimal', '=HYPERLINK("http://x")', 'Finance'),
      employee('Kumari', 'Silva "KS"', 'Sales'),
      employee('Legacy', 'Person', 'Legal', { status: 'Archived' }),
      { method: 'createUser', payload: people.hr },
      { method: 'createUser', payload: people.officer },
      { method: 'payroll', payload: { period: '2026-02', allowances: 0, deductions: 0 } },
    ],
    launch: {
      dialogAnswers: [
        file('employees.csv'),
        file('attendance.csv'),
        file('leave.csv'),
        file('payroll.csv'),
        file('audit.csv'),
        file('finance.csv'),
        file('payroll-finance.csv'),
        null,
        file('replace.csv'),
        file('hr-employees.csv'),
      ],
    },
  });
  const [nimal, kumari] = ['Nimal', 'Kumari'].map((name) => envelopes[2].data.employees.find((e) => e.firstName === name));
  // Records of every kind, made through the bridge as any other client would.
  await bridge(main, 'attendance', {
    employeeId: nimal.id, workDate: '2026-03-02', clockIn: '2026-03-02T03:30:00.000Z', clockOut: '2026-03-02T12:00:00.000Z', breakMinutes: 30, reason: '@manual entry',
  });
  await bridge(main, 'requestLeave', { employeeId: kumari.id, type: 'Annual', startDate: '2026-04-06', endDate: '2026-04-07', reason: '-family visit' });
  await main.reload();
  await main.locator('.shell').waitFor({ timeout: 30000 });

  const card = (name) => main.getByRole('article', { name });
  const exportFrom = (name) => card(name).getByRole('button', { name: 'Export report' });
  const listOf = { 'Employee directory': 'employees', 'Attendance register': 'attendance', 'Leave history': 'leaves', 'Payroll summary': 'payroll', 'Audit history': 'audit' };

  await t.test('an Administrator sees every card with its count', async () => {
    await openRoute(main, '/reports', 'reports');
    const names = await main.getByRole('heading', { level: 3 }).allTextContents();
    assert.deepEqual(names, cards);
    const snapshot = await bridge(main, 'snapshot');
    for (const name of cards.slice(0, 4)) {
      assert.equal(await card(name).locator('.report-count').textContent(), `${snapshot[listOf[name]].length} total records`);
    }
    const options = await main.getByLabel('Report department').locator('option').allTextContents();
    // Archived employees count; newest employee first, each department once.
    assert.deepEqual(options, ['All departments', ...new Set(snapshot.employees.map((e) => e.department))]);
    assert.equal(options.length, 4);
    await screenshotThemes(main, 'reports', 'reports-administrator');
  });

  await t.test('each report writes exactly the rows of the snapshot, formula-guarded', async () => {
    const written = ['employees.csv', 'attendance.csv', 'leave.csv', 'payroll.csv', 'audit.csv'];
    for (const [index, name] of cards.entries()) {
      const rows = (await bridge(main, 'snapshot'))[listOf[name]];
      await exportFrom(name).click();
      await expectToast(main, 'Your report has been exported');
      assert.deepEqual(readFileSync(file(written[index])), expectedCsv(rows), `${name} as exported`);
    }
    const employees = readFileSync(file('employees.csv'), 'utf8');
    assert.ok(employees.includes(`"'=HYPERLINK(""http://x"")"`), employees);
    assert.ok(employees.includes('"Silva ""KS"""'));
    assert.ok(employees.includes('"salary"'));
    assert.ok(readFileSync(file('attendance.csv'), 'utf8').includes(`"'@manual entry"`));
    assert.ok(readFileSync(file('leave.csv'), 'utf8').includes(`"'-family visit"`));
    assert.match(app.stderr, /\[dialog\] save .*"Nuvelo-Human-Resource-employees\.csv"/);
    const audit = (await bridge(main, 'snapshot')).audit;
    assert.deepEqual(audit.slice(0, 5).map((entry) => [entry.action, entry.detail]).reverse(), [
      ['Report exported', 'employees'], ['Report exported', 'attendance'], ['Report exported', 'leave'], ['Report exported', 'payroll'], ['Report exported', 'audit'],
    ]);
  });

  await t.test('a department narrows the employee list only; the payroll summary goes out whole', async () => {
    await main.getByLabel('Report department').selectOption('Finance');
    assert.equal(await card('Employee directory').locator('.report-count').textContent(), '3 total records');
    const snapshot = await bridge(main, 'snapshot');
    await exportFrom('Employee directory').click();
    await expectToast(main, 'Your report has been exported');
    assert.deepEqual(readFileSync(file('finance.csv')), expectedCsv(snapshot.employees.filter((e) => e.department === 'Finance')));
    await exportFrom('Payroll summary').click();
    await expectToast(main, 'Your report has been exported');
    assert.deepEqual(readFileSync(file('payroll-finance.csv')), expectedCsv(snapshot.payroll));
  });

  await t.test('a cancelled dialog writes and says nothing; a chosen existing file is replaced whole', async () => {
    await main.getByLabel('Report department').selectOption('');
    const before = (await bridge(main, 'snapshot')).audit[0].id;
    await exportFrom('Leave history').click();
    await waitFor(() => /\[dialog\] save [^\n]* -> cancelled/.test(app.stderr), { what: 'the cancelled save dialog' });
    await waitFor(async () => !(await exportFrom('Leave history').isDisabled()), { what: 'the export to end' });
    assert.equal(await toastNow(main), null);
    assert.equal((await bridge(main, 'snapshot')).audit[0].id, before);

    const rows = (await bridge(main, 'snapshot')).leaves;
    await exportFrom('Leave history').click();
    await expectToast(main, 'Your report has been exported');
    assert.deepEqual(readFileSync(file('replace.csv')), expectedCsv(rows));
  });

  await t.test('an HR Manager exports employees without salaries and sees neither payroll nor audit', async () => {
    await signOut(main);
    await signInThroughUi(main, people.hr);
    const nav = main.getByRole('complementary');
    assert.equal(await nav.getByText('Payroll', { exact: true }).count(), 0);
    assert.equal(await nav.getByText('Audit trail', { exact: true }).count(), 0);
    await openRoute(main, '/reports', 'reports');
    assert.deepEqual(await main.getByRole('heading', { level: 3 }).allTextContents(), cards.slice(0, 3));
    await screenshotThemes(main, 'reports', 'reports-hr-manager');
    const snapshot = await bridge(main, 'snapshot');
    assert.ok(snapshot.employees.every((e) => !('salary' in e)));
    await exportFrom('Employee directory').click();
    await expectToast(main, 'Your report has been exported');
    const bytes = readFileSync(file('hr-employees.csv'));
    assert.deepEqual(bytes, expectedCsv(snapshot.employees));
    assert.ok(!bytes.toString('utf8').includes('salary'));

    await openRoute(main, '/payroll', 'payroll');
    await main.getByText('Payroll is restricted').waitFor();
    assert.equal(await main.getByText(/LKR/).count(), 0);
    await screenshotThemes(main, 'reports', 'payroll-restricted-hr-manager');
    await openRoute(main, '/audit', 'audit');
    await main.getByText('Audit access is restricted').waitFor();
  });

  await t.test('an Attendance Officer sees three cards whose export is disabled', async () => {
    await signOut(main);
    await signInThroughUi(main, people.officer);
    await openRoute(main, '/reports', 'reports');
    assert.deepEqual(await main.getByRole('heading', { level: 3 }).allTextContents(), cards.slice(0, 3));
    for (const name of cards.slice(0, 3)) assert.equal(await exportFrom(name).isDisabled(), true);
    await screenshotThemes(main, 'reports', 'reports-attendance-officer');
    assert.ok(!existsSync(file('officer.csv')));
  });
});
