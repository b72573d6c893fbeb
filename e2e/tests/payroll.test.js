// Payroll on the real binary: drafts and locks through the screen, the payslip printed to PDF
// through the host's print service and read back, the runs exported through the save dialog,
// and the locked runs after a restart (in a process west of Greenwich). Screenshots go to
// e2e/artifacts/payroll/.
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { expectedCsv, pdfInfo, pdfText } from '../lib/documents.js';
import { launchApp, waitFor } from '../lib/launcher.js';
import { bridge, expectToast, openRoute, screenshotThemes, signInWhenAsked, toastNow } from '../lib/screens.js';
import { administrator, employeeRequest, headless, seededUserIds, seedWorkspace } from '../lib/seed.js';

const organization = { companyAddress: '42 Galle Road, Colombo 03', companyPhone: '+94 11 234 5678', companyEmail: 'hr@example.com' };

const employee = (firstName, lastName, salary) =>
  employeeRequest(firstName, lastName, { location: 'Colombo', hireDate: '2025-01-01', salary });

// What leaks into the pages when the application window is printed instead of the document.
const windowTexts = ['OFFICIAL PAYSLIP', 'Print / Save PDF', 'Payroll preparation', 'Overview', 'Dismiss notification'];

async function setMonth(input, value) {
  await input.evaluate((element, month) => {
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(element, month);
    element.dispatchEvent(new Event('input', { bubbles: true }));
  }, value);
}

test('payroll from a draft to a locked run, its payslip printed and its runs exported', async (t) => {
  const files = await mkdtemp(path.join(tmpdir(), 'nuvelo-payroll-'));
  const file = (name) => path.join(files, name);
  const seeded = await seedWorkspace({
    settings: organization,
    requests: [employee('Kumari', 'Silva', 45_000_000), employee('Ruwan', '</title><b>x', 12_345_678), employee('Amal', 'Perera', 28_000_000)],
  });
  const amal = seeded.envelopes[2].data.employees.find((e) => e.firstName === 'Amal');
  const profiles = { [amal.id]: { bankName: 'Ceylon Commercial Bank', bankAccountNumber: '001234567890', nationalId: '199012345678' } };
  const [, stored] = await headless(seeded.dataDir, [
    { method: 'login', payload: { email: administrator.email, password: administrator.password } },
    { method: 'saveStore', payload: { key: 'employee_profiles', data: JSON.stringify(profiles) } },
  ]);
  assert.equal(stored.ok, true, stored.error);

  let app = await launchApp({
    dataDir: seeded.dataDir,
    dialogAnswers: [file('example.pdf'), file('markup.pdf'), null, file('again.pdf'), file('runs.csv'), null],
  });
  t.after(async () => {
    await app.stop();
    await rm(seeded.dataDir, { recursive: true, force: true });
    await rm(files, { recursive: true, force: true });
  });
  let main = await app.page('main');
  await signInWhenAsked(main, undefined, seededUserIds([seeded.snapshot]));
  const runs = () => main.getByRole('table', { name: 'Payroll runs' });
  const row = (period) => runs().getByRole('row').filter({ hasText: period });

  await t.test('the screen shows the figures and no runs; exporting no runs says so without a dialog', async () => {
    await openRoute(main, '/payroll', 'payroll');
    const figures = (await main.getByLabel('Payroll figures').textContent()).replace(/\u00a0/g, ' ');
    assert.match(figures, /0 pay runs/);
    assert.match(figures, /0 drafts to review/);
    assert.match(figures, /LKR 853,456\.78 current monthly base/);
    await main.getByText('No matching records').waitFor();
    await screenshotThemes(main, 'payroll', 'payroll-empty');
    await main.getByRole('button', { name: 'Export runs' }).click();
    await expectToast(main, 'There are no records to export for these filters', { error: true });
    assert.doesNotMatch(app.stderr, /\[dialog\] save/);
  });

  await t.test('a draft refuses an amount with too many decimals, then stores the typed amounts in minor units', async () => {
    await main.getByRole('button', { name: 'Prepare payroll' }).click();
    const dialog = main.getByRole('dialog', { name: 'Prepare a pay run' });
    await setMonth(dialog.getByLabel('Pay period'), '2026-03');
    await dialog.getByLabel('Total allowances (LKR)').fill('0.125');
    await screenshotThemes(main, 'payroll', 'draft-dialog');
    await dialog.getByRole('button', { name: 'Create draft' }).click();
    await expectToast(main, 'Enter a non-negative amount with at most 2 decimal places', { error: true });
    assert.equal((await bridge(main, 'snapshot')).payroll.length, 0);

    await dialog.getByLabel('Total allowances (LKR)').fill('1500.5');
    await dialog.getByLabel('Total deductions (LKR)').fill('12');
    await dialog.getByRole('button', { name: 'Create draft' }).click();
    await expectToast(main, 'Payroll draft created for review');
    await dialog.waitFor({ state: 'detached' });
    const [stored] = (await bridge(main, 'snapshot')).payroll;
    assert.deepEqual(
      [stored.period, stored.status, stored.employeeCount, stored.base, stored.allowances, stored.deductions, stored.total],
      ['2026-03', 'Draft', 3, 85_345_678, 150_050, 1_200, 85_494_528],
    );
    await row('2026-03').getByRole('button', { name: 'Lock run' }).waitFor();
  });

  await t.test('a second draft for the same month shows the service refusal and keeps the dialog', async () => {
    await main.getByRole('button', { name: 'Prepare payroll' }).click();
    const dialog = main.getByRole('dialog', { name: 'Prepare a pay run' });
    await setMonth(dialog.getByLabel('Pay period'), '2026-03');
    await dialog.getByRole('button', { name: 'Create draft' }).click();
    await expectToast(main, 'A payroll run already exists for this period', { error: true });
    assert.equal(await dialog.isVisible(), true);
    await dialog.getByRole('button', { name: 'Cancel' }).click();
    await dialog.waitFor({ state: 'detached' });
  });

  await t.test('locking a draft; a run locked meanwhile elsewhere is refused and then shown locked', async () => {
    await row('2026-03').getByRole('button', { name: 'Lock run' }).click();
    const dialog = main.getByRole('dialog', { name: 'Lock this payroll run?' });
    await screenshotThemes(main, 'payroll', 'lock-dialog');
    await dialog.getByRole('button', { name: 'Lock payroll' }).dblclick();
    await expectToast(main, 'Payroll run locked');
    await dialog.waitFor({ state: 'detached' });
    assert.equal(await row('2026-03').getByRole('button', { name: 'Lock run' }).count(), 0);

    await main.getByRole('button', { name: 'Prepare payroll' }).click();
    const draft = main.getByRole('dialog', { name: 'Prepare a pay run' });
    await setMonth(draft.getByLabel('Pay period'), '2026-04');
    await draft.getByRole('button', { name: 'Create draft' }).click();
    await expectToast(main, 'Payroll draft created for review');
    const april = (await bridge(main, 'snapshot')).payroll.find((run) => run.period === '2026-04');
    await bridge(main, 'lockPayroll', { id: april.id }); // another window, unseen by this screen
    await row('2026-04').getByRole('button', { name: 'Lock run' }).click();
    await main.getByRole('button', { name: 'Lock payroll' }).click();
    await expectToast(main, 'Draft payroll run not found', { error: true });
    await waitFor(async () => (await row('2026-04').getByRole('button', { name: 'Lock run' }).count()) === 0, {
      what: 'the refreshed runs to show April locked',
    });
    assert.equal(await main.getByRole('dialog', { name: 'Lock this payroll run?' }).isVisible(), true);
    await main.getByRole('button', { name: 'Cancel' }).click();
    await screenshotThemes(main, 'payroll', 'payroll-runs');
  });

  await t.test('the statutory rules are stored, and the tab says payslips keep the standard rates', async () => {
    await openRoute(main, '/settings?tab=payroll', 'settings');
    const epf = main.getByLabel('Employee EPF Contribution (%)');
    await main.getByText('Stored for reference. Payslips use the standard rates (EPF 8% / 12%, ETF 3%).').waitFor();
    assert.equal(await epf.inputValue(), '8');
    await main.getByRole('heading', { name: 'Payroll & Statutory Rules' }).scrollIntoViewIfNeeded();
    await screenshotThemes(main, 'payroll', 'statutory-rules');
    await epf.fill('10');
    await main.getByRole('button', { name: 'Save payroll policies' }).click();
    await expectToast(main, 'Workspace preferences updated successfully');
    assert.equal((await bridge(main, 'snapshot')).settings.epfEmployeeRate, 10);
    await openRoute(main, '/payroll', 'payroll');
  });

  await t.test('the payslip of a run prints on one A4 page with its figures and nothing of the window', async () => {
    await row('2026-03').getByRole('button', { name: 'Payslip' }).click();
    const dialog = main.getByRole('dialog', { name: 'Itemized payslip' });
    await dialog.getByText('March 2026').waitFor();
    await screenshotThemes(main, 'payroll', 'payslip-dialog');
    await dialog.getByRole('button', { name: 'Print / Save PDF' }).click();
    await waitFor(async () => existsSync(file('example.pdf')) && !(await dialog.getByRole('button', { name: 'Print / Save PDF' }).isDisabled()), {
      what: 'the payslip PDF',
      timeout: 30000,
    });
    assert.equal(readFileSync(file('example.pdf')).subarray(0, 5).toString('latin1'), '%PDF-');
    const info = pdfInfo(file('example.pdf'));
    assert.equal(info.Pages, '1');
    assert.match(info['Page size'], /^59[45]\.\d+ x 841\.\d+ pts \(A4\)$/);
    if (info.Title) assert.equal(info.Title, 'Example Trading - Payslip - Amal Perera (2026-03)');
    const text = pdfText(file('example.pdf')).replace(/[ \t]+/g, ' ');
    for (const expected of [
      'Example Trading',
      'Amal Perera',
      'Period: March 2026',
      'Payment Date: 2026-03-28 · Direct Bank Transfer',
      // The grid cell may wrap between the bank and the masked number.
      'Ceylon Commercial Bank ·',
      '•••• 7890',
      'NIC / Tax: 199012345678',
      'Basic Salary LKR 201,600.00',
      'LKR 280,000.00',
      // Stored at 10 % above, the employee EPF stays the standard 8 % of the basic salary.
      'Employee EPF (8%) LKR 16,128.00',
      'LKR 51,928.00',
      'LKR 228,072.00',
      'Employer EPF (12%): LKR 24,192.00',
      'Employer ETF (3%): LKR 6,048.00',
      'Compliance Verified',
      'Ada Admin',
      'Nuvelo HR Engine',
      'Computed from the current monthly salary with the standard pay structure.',
    ]) {
      assert.ok(text.includes(expected), `the PDF holds ${expected}:\n${text}`);
    }
    for (const leaked of windowTexts) assert.ok(!text.includes(leaked), `the PDF holds "${leaked}" of the window`);
  });

  await t.test('a name with markup prints as text on one page', async () => {
    const dialog = main.getByRole('dialog', { name: 'Itemized payslip' });
    await dialog.getByRole('combobox', { name: 'Employee' }).fill('Ruwan');
    await main.getByRole('option', { name: /Ruwan/ }).click();
    await dialog.getByText('Ruwan </title><b>x', { exact: true }).first().waitFor();
    await dialog.getByRole('button', { name: 'Print / Save PDF' }).click();
    await waitFor(() => existsSync(file('markup.pdf')), { what: 'the second PDF', timeout: 30000 });
    await waitFor(async () => !(await dialog.getByRole('button', { name: 'Print / Save PDF' }).isDisabled()), { what: 'the print to end' });
    assert.equal(pdfInfo(file('markup.pdf')).Pages, '1');
    const text = pdfText(file('markup.pdf'));
    assert.ok(text.includes('Ruwan </title><b>x'), text);
    for (const expected of ['Employee Name', 'Gross Earnings', 'LKR 123,458.00', 'LKR 97,767.00', 'Not set']) {
      assert.ok(text.includes(expected), `the PDF holds ${expected}`);
    }
  });

  await t.test('a cancelled print writes nothing and shows nothing; the next print works', async () => {
    const dialog = main.getByRole('dialog', { name: 'Itemized payslip' });
    const print = dialog.getByRole('button', { name: 'Print / Save PDF' });
    await print.click();
    await waitFor(() => /\[dialog\] print -> cancelled/.test(app.stderr), { what: 'the cancelled print dialog' });
    await waitFor(async () => !(await print.isDisabled()), { what: 'the print to end' });
    assert.equal(await toastNow(main), null);
    await print.click();
    await waitFor(() => existsSync(file('again.pdf')), { what: 'the print after the cancel', timeout: 30000 });
    await main.getByRole('button', { name: 'Close', exact: true }).click();
    await dialog.waitFor({ state: 'detached' });
  });

  await t.test('Export runs writes the runs as the service lists them; a cancelled dialog writes nothing', async () => {
    await main.getByRole('button', { name: 'Export runs' }).click();
    await expectToast(main, 'Your report has been exported');
    assert.match(app.stderr, /\[dialog\] save .*"Nuvelo-Human-Resource-payroll\.csv" -> /);
    const snapshot = await bridge(main, 'snapshot');
    assert.deepEqual(readFileSync(file('runs.csv')), expectedCsv(snapshot.payroll));
    assert.deepEqual([snapshot.audit[0].action, snapshot.audit[0].detail], ['Report exported', 'payroll']);

    await main.getByRole('button', { name: 'Export runs' }).click();
    await waitFor(() => (app.stderr.match(/\[dialog\] save/g) ?? []).length === 2, { what: 'the second save dialog' });
    await waitFor(async () => !(await main.getByRole('button', { name: 'Export runs' }).isDisabled()), { what: 'the export to end' });
    assert.equal(await toastNow(main), null);
    assert.equal((await bridge(main, 'snapshot')).audit[0].id, snapshot.audit[0].id);
  });

  await t.test('after a restart west of Greenwich the runs are locked and the payslip month is still October', async () => {
    await app.stop({ keepFiles: false });
    app = await launchApp({ dataDir: seeded.dataDir, env: { TZ: 'America/Los_Angeles' }, dialogAnswers: [file('october.pdf')] });
    main = await app.page('main');
    await signInWhenAsked(main, undefined, seededUserIds([seeded.snapshot]));
    await openRoute(main, '/payroll', 'payroll');
    for (const period of ['2026-03', '2026-04']) {
      await row(period).getByText('Locked').waitFor();
      assert.equal(await row(period).getByRole('button', { name: 'Lock run' }).count(), 0);
    }
    await main.getByRole('button', { name: 'Sample Payslip' }).click();
    await main.getByRole('button', { name: 'Print / Save PDF' }).click();
    await waitFor(() => existsSync(file('october.pdf')), { what: 'the October payslip', timeout: 30000 });
    const text = pdfText(file('october.pdf'));
    assert.ok(text.includes('Period: October 2026'), text);
    assert.ok(text.includes('Payment Date: 2026-10-28'), text);
  });
});
