import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { beforeEach, describe, expect, it } from 'vitest';
import { Toast } from '../../core/components/Toast';
import { useProfileStore } from '../../core/stores/profileStore';
import { fail, installFakeHost, ok, printedDocuments } from '../../core/testing/fakeHost';
import { useWorkspaceStore } from '../../core/workspaceStore';
import { PayrollScreen } from './PayrollScreen';
import { employee, run, workspace } from './testData';

function show() {
  return render(
    <>
      <PayrollScreen />
      <Toast />
    </>,
  );
}

const toastText = () => useWorkspaceStore.getState().toast;
const figuresText = () => screen.getByLabelText('Payroll figures').textContent ?? '';
const nbsp = (text: string) => text.replace(/([A-Z]{3}) (?=[\d,.]+)/g, '$1\u00a0');

beforeEach(() => {
  useWorkspaceStore.setState({ data: null, toast: null, backupView: false });
  useProfileStore.setState({ profiles: {} });
});

describe('payroll screen access', () => {
  it('renders nothing without a snapshot', () => {
    const view = show();
    expect(view.container.querySelector('[data-screen]')).toBeNull();
  });

  it.each(['HR Manager', 'Attendance Officer', 'Auditor'])('shows the restricted card to an %s, and no salary figure', (role) => {
    useWorkspaceStore.setState({ data: workspace({ role, employees: [employee('a', { salary: undefined })] }) });
    show();
    expect(screen.getByText('Payroll is restricted')).toBeTruthy();
    expect(screen.getByText('An administrator can manage payroll preparation.')).toBeTruthy();
    expect(screen.queryByText('Prepare payroll')).toBeNull();
    expect(screen.queryByText(/LKR/)).toBeNull();
  });
});

describe('payroll screen', () => {
  it('shows the heading actions in order, the figures and the runs', () => {
    useWorkspaceStore.setState({
      data: workspace({
        employees: [
          employee('a', { salary: 10_000_050 }),
          employee('b', { salary: 5_000_000, status: 'Onboarding' }),
          employee('c', { salary: undefined }),
          employee('d', { salary: 99 }),
        ],
        payroll: [run('r2', '2026-02'), run('r1', '2026-01', { status: 'Locked' })],
      }),
    });
    const view = show();
    expect(view.container.querySelector('[data-screen="payroll"]')).toBeTruthy();
    const actions = view.container.querySelector('.page-actions');
    expect([...(actions?.querySelectorAll('button') ?? [])].map((button) => button.textContent)).toEqual([
      'Sample Payslip',
      'Export runs',
      'Prepare payroll',
    ]);
    const figures = screen.getByLabelText('Payroll figures');
    expect([...figures.querySelectorAll('p')].map((p) => p.textContent)).toEqual([
      '2 pay runs',
      '1 drafts to review',
      `${nbsp('LKR 100,001.49')} current monthly base`,
    ]);
    const table = screen.getByRole('table', { name: 'Payroll runs' });
    expect(within(table).getAllByRole('button', { name: 'Lock run' })).toHaveLength(1);
    expect(within(table).getByRole('img', { name: 'Locked' })).toBeTruthy();
    expect(within(table).getAllByRole('button', { name: 'Payslip' })[0]?.getAttribute('title')).toBe('View itemized payslip');
  });

  it('sorts money by its amount, not by its text', () => {
    useWorkspaceStore.setState({
      data: workspace({
        payroll: [run('a', '2026-03', { base: 9_900 }), run('b', '2026-02', { base: 10_000 }), run('c', '2026-01', { base: 100_000 })],
      }),
    });
    show();
    fireEvent.click(screen.getByRole('button', { name: 'Base pay' }));
    const table = screen.getByRole('table', { name: 'Payroll runs' });
    const periods = () => within(table).getAllByRole('row').slice(1).map((row) => row.querySelector('td')?.textContent);
    const order = periods();
    // Either direction first, as long as it is the order of the amounts.
    expect([['2026-03', '2026-02', '2026-01'], ['2026-01', '2026-02', '2026-03']]).toContainEqual(order);
    fireEvent.click(screen.getByRole('button', { name: 'Base pay' }));
    expect(periods()).toEqual([...order].reverse());
  });
});

describe('draft dialog', () => {
  const open = () => {
    fireEvent.click(screen.getByRole('button', { name: 'Prepare payroll' }));
    return screen.getByRole('dialog', { name: 'Prepare a pay run' });
  };
  const submit = (dialog: HTMLElement, allowances: string, deductions = '0') => {
    fireEvent.change(within(dialog).getByLabelText('Total allowances (LKR)'), { target: { value: allowances } });
    fireEvent.change(within(dialog).getByLabelText('Total deductions (LKR)'), { target: { value: deductions } });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Create draft' }));
  };

  it('prefills the month from the workspace today and refuses amounts with the program message, sending nothing', async () => {
    const sent = installFakeHost(() => ok(workspace()));
    useWorkspaceStore.setState({ data: workspace() });
    show();
    const dialog = open();
    expect((within(dialog).getByLabelText('Pay period') as HTMLInputElement).value).toBe('2026-03');
    expect(dialog.querySelector('form')?.noValidate).toBe(true);
    expect(within(dialog).getByLabelText('Total allowances (LKR)').getAttribute('type')).toBe('text');
    for (const [text, message] of [
      ['0.125', 'Enter a non-negative amount with at most 2 decimal places'],
      ['-1', 'Enter a non-negative amount with at most 2 decimal places'],
      ['99999999999999999', 'The amount is too large'],
    ]) {
      submit(dialog, text ?? '');
      await waitFor(() => expect(toastText()).toEqual({ text: message, error: true }));
    }
    expect(sent).toEqual([]);
    expect(screen.getByRole('dialog', { name: 'Prepare a pay run' })).toBeTruthy();
  });

  it('sends the amounts in minor units and closes with the success toast', async () => {
    const after = workspace({ payroll: [run('r1', '2026-03')] });
    const sent = installFakeHost(() => ok(after));
    useWorkspaceStore.setState({ data: workspace() });
    show();
    submit(open(), '1500.5', '12');
    await waitFor(() => expect(toastText()).toEqual({ text: 'Payroll draft created for review', error: false }));
    expect(sent).toEqual([{ method: 'payroll', payload: { period: '2026-03', allowances: 150_050, deductions: 1_200 } }]);
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(figuresText()).toContain('1 pay runs');
  });

  it('keeps the dialog open on a refusal and reads the workspace again', async () => {
    const elsewhere = workspace({ payroll: [run('r9', '2026-03')] });
    const sent = installFakeHost((method) =>
      method === 'payroll' ? fail('A payroll run already exists for this period') : ok(elsewhere),
    );
    useWorkspaceStore.setState({ data: workspace() });
    show();
    submit(open(), '0');
    await waitFor(() => expect(figuresText()).toContain('1 pay runs'));
    expect(toastText()).toEqual({ text: 'A payroll run already exists for this period', error: true });
    expect(sent.map((request) => request.method)).toEqual(['payroll', 'snapshot']);
    expect(screen.getByRole('dialog', { name: 'Prepare a pay run' })).toBeTruthy();
  });
});

describe('lock dialog', () => {
  it('sends one lock however often it is clicked, then closes with the toast', async () => {
    let answer: (value: ReturnType<typeof ok>) => void = () => undefined;
    const sent = installFakeHost((method) =>
      method === 'lockPayroll' ? new Promise((resolve) => (answer = resolve)) : ok(workspace()),
    );
    useWorkspaceStore.setState({ data: workspace({ payroll: [run('r1', '2026-03')] }) });
    show();
    fireEvent.click(screen.getByRole('button', { name: 'Lock run' }));
    const dialog = screen.getByRole('dialog', { name: 'Lock this payroll run?' });
    const lock = within(dialog).getByRole('button', { name: 'Lock payroll' });
    fireEvent.click(lock);
    fireEvent.click(lock);
    await waitFor(() => expect(lock.hasAttribute('disabled')).toBe(true));
    expect(sent).toEqual([{ method: 'lockPayroll', payload: { id: 'r1' } }]);
    await act(async () => answer(ok(workspace({ payroll: [run('r1', '2026-03', { status: 'Locked' })] }))));
    expect(toastText()).toEqual({ text: 'Payroll run locked', error: false });
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(screen.queryByRole('button', { name: 'Lock run' })).toBeNull();
  });

  it('stays open on a refusal and stops offering a run another window locked', async () => {
    const lockedElsewhere = workspace({ payroll: [run('r1', '2026-03', { status: 'Locked' })] });
    installFakeHost((method) => (method === 'lockPayroll' ? fail('Draft payroll run not found') : ok(lockedElsewhere)));
    useWorkspaceStore.setState({ data: workspace({ payroll: [run('r1', '2026-03')] }) });
    show();
    fireEvent.click(screen.getByRole('button', { name: 'Lock run' }));
    fireEvent.click(screen.getByRole('button', { name: 'Lock payroll' }));
    await waitFor(() => expect(screen.queryByRole('button', { name: 'Lock run' })).toBeNull());
    expect(toastText()).toEqual({ text: 'Draft payroll run not found', error: true });
    expect(screen.getByRole('dialog', { name: 'Lock this payroll run?' })).toBeTruthy();
  });
});

describe('payslip dialog', () => {
  const sheet = () => screen.getByRole('article', { name: 'Payslip sheet' });

  it('starts at October 2026, takes a run period from its row and keeps it for the sample payslip', () => {
    useWorkspaceStore.setState({ data: workspace({ employees: [employee('a')], payroll: [run('r1', '2026-02')] }) });
    const view = show();
    fireEvent.click(screen.getByRole('button', { name: 'Sample Payslip' }));
    expect(within(sheet()).getByText('October 2026')).toBeTruthy();
    expect(within(sheet()).getByText('Payment Date: 2026-10-28 · Direct Bank Transfer')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Close' }));
    fireEvent.click(screen.getByRole('button', { name: 'Payslip' }));
    expect(within(sheet()).getByText('February 2026')).toBeTruthy();
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(screen.queryByRole('dialog')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Sample Payslip' }));
    expect(within(sheet()).getByText('February 2026')).toBeTruthy();
    view.unmount();
    show();
    fireEvent.click(screen.getByRole('button', { name: 'Sample Payslip' }));
    expect(within(sheet()).getByText('October 2026')).toBeTruthy();
  });

  it('lays out the worked example with the profile data, and another employee from the picker', () => {
    useProfileStore.setState({ profiles: { a: { bankName: 'Ceylon Bank', bankAccountNumber: '001234567890', nationalId: '199012345678' } } });
    const data = workspace({
      employees: [employee('a', { firstName: 'Nimal', lastName: 'Perera' }), employee('b', { firstName: 'Kumari', lastName: 'Silva', salary: 45_000_000, code: '', title: '' })],
    });
    data.settings.companyAddress = '42 Galle Road, Colombo 03';
    useWorkspaceStore.setState({ data });
    show();
    fireEvent.click(screen.getByRole('button', { name: 'Sample Payslip' }));
    const text = () => sheet().textContent ?? '';
    for (const expected of [
      'Acme Lanka',
      '42 Galle Road, Colombo 03',
      'Computed from the current monthly salary with the standard pay structure.',
      'Nimal Perera',
      'Ceylon Bank · •••• 7890',
      'NIC / Tax: 199012345678',
      'Amount (LKR)',
      nbsp('Basic SalaryLKR 201,600.00'),
      nbsp('Gross EarningsLKR 280,000.00'),
      nbsp('Total DeductionsLKR 51,928.00'),
      nbsp('LKR 228,072.00'),
      nbsp('Employer EPF (12%): LKR 24,192.00'),
      nbsp('Employer ETF (3%): LKR 6,048.00'),
      'Compliance Verified',
      'Ada Lovelace',
      'Acme Lanka Management',
      'Generated on 3/2/2026 · Nuvelo HR Engine',
    ]) {
      expect(text()).toContain(expected);
    }
    expect(text()).not.toContain('SAMPLE');
    fireEvent.focus(screen.getByLabelText('Employee'));
    fireEvent.click(screen.getByRole('option', { name: /Kumari Silva/ }));
    for (const expected of ['Kumari Silva', 'EMP-0012', 'Specialist', 'Not set', nbsp('LKR 369,580.00')]) expect(text()).toContain(expected);
  });

  it('shows the sample employee, marked, in a workspace without employees', () => {
    useWorkspaceStore.setState({ data: workspace() });
    show();
    fireEvent.click(screen.getByRole('button', { name: 'Sample Payslip' }));
    expect(within(sheet()).getByText('SAMPLE')).toBeTruthy();
    expect(sheet().textContent).toContain('Chief Executive Officer');
    expect(sheet().textContent).toContain(nbsp('LKR 369,580.00'));
    expect(screen.queryByLabelText('Employee')).toBeNull();
  });

  it('warns instead of verifying when deductions exceed earnings', () => {
    useWorkspaceStore.setState({ data: workspace({ employees: [employee('a', { salary: 0 })] }) });
    show();
    fireEvent.click(screen.getByRole('button', { name: 'Sample Payslip' }));
    expect(sheet().textContent).toContain(nbsp('-LKR 5,000.00'));
    expect(within(sheet()).getByText('Deductions exceed earnings: this payslip cannot be issued.')).toBeTruthy();
    expect(within(sheet()).queryByText(/Compliance Verified/)).toBeNull();
  });

  it('prints the sheet alone as its own document, a marked-up name as text', async () => {
    installFakeHost(() => ok(null));
    useWorkspaceStore.setState({ data: workspace({ employees: [employee('a', { firstName: 'Nimal', lastName: '</title><b>x' })] }) });
    show();
    fireEvent.click(screen.getByRole('button', { name: 'Sample Payslip' }));
    fireEvent.click(screen.getByRole('button', { name: 'Print / Save PDF' }));
    await waitFor(() => expect(printedDocuments).toHaveLength(1));
    const printed = new DOMParser().parseFromString(printedDocuments[0] ?? '', 'text/html');
    expect(printed.title).toBe('Acme Lanka - Payslip - Nimal </title><b>x (2026-10)');
    expect(printed.querySelector('b')).toBeNull();
    const body = printed.body.textContent ?? '';
    expect(body).toContain('Nimal </title><b>x');
    expect(body).toContain(nbsp('LKR 228,072.00'));
    for (const screenOnly of ['OFFICIAL PAYSLIP', 'Print / Save PDF', 'Payroll preparation', 'Close']) expect(body).not.toContain(screenOnly);
    expect(printed.querySelector('style')?.textContent).toContain('size: A4 portrait');
    expect(toastText()).toBeNull();
  });

  it('shows a print failure as an error toast', async () => {
    installFakeHost(() => ok(null), 'main', new Error('The document could not be printed'));
    useWorkspaceStore.setState({ data: workspace() });
    show();
    fireEvent.click(screen.getByRole('button', { name: 'Sample Payslip' }));
    fireEvent.click(screen.getByRole('button', { name: 'Print / Save PDF' }));
    await waitFor(() => expect(toastText()).toEqual({ text: 'The document could not be printed', error: true }));
  });
});
