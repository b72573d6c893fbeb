import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { beforeEach, describe, expect, it } from 'vitest';
import type { Employee, Snapshot } from '../../core/snapshot';
import type { ExpenseRecord } from '../../core/stores/moduleRecords';
import { restoreFromWorkspaceStore } from '../../core/stores/restore';
import { resetStoreWriter } from '../../core/stores/storeWriter';
import { fail, installFakeHost, ok } from '../../core/testing/fakeHost';
import { makeEmployee, makeSnapshot } from '../../core/testing/snapshot';
import { useWorkspaceStore } from '../../core/workspaceStore';
import { claimMinorUnits } from './ExpenseDialog';
import { ExpensesScreen } from './ExpensesScreen';
import { expenseTotals, filterExpenses, readExpenses, receiptNameOf } from './expenses';

function claim(id: string, change: Partial<ExpenseRecord> = {}): ExpenseRecord {
  return {
    id, createdAt: '2026-03-01T10:00:00.000Z', employeeId: 'e1', employeeName: 'Nimal Perera', department: 'Finance', category: 'Meals',
    merchant: 'Cafe Kumbuk', date: '2026-03-01', amount: 1500.75, currency: 'LKR', notes: 'Client lunch', status: 'Pending',
    receiptName: 'cafe_kumbuk_receipt.pdf', ...change,
  };
}

const nimal: Employee = makeEmployee('e1', { firstName: 'Nimal', lastName: 'Perera', department: 'Finance' });

describe('claims as shown', () => {
  it('keep readable records only and read amounts defensively', () => {
    const stored = [null, 'x', { amount: 5 }, claim('a', { amount: '1500' as unknown as number }), { id: 'b', amount: 'abc', currency: 7 }];
    const shown = readExpenses(stored, 'USD');
    expect(shown.map((item) => [item.id, item.minor, item.currency])).toEqual([
      ['a', 150000, 'LKR'],
      ['b', 0, 'USD'],
    ]);
    expect(shown[1]).toMatchObject({ employeeName: '', merchant: '', status: '' });
  });

  it('total in whole minor units so totals agree with the rows', () => {
    const claims = readExpenses([claim('a', { amount: 1.005 }), claim('b', { amount: 1.005 })], 'LKR');
    // 1.005 is 1.00499… in binary: each row rounds down, and the total is the sum of the rows.
    expect(claims.map((item) => item.minor)).toEqual([100, 100]);
    expect(expenseTotals(claims, 'LKR').total).toBe(200);
  });

  it.each([
    ['every status counts in the total, approved and reimbursed are to pay', [claim('a'), claim('b', { status: 'Approved' }), claim('c', { status: 'Reimbursed', amount: 10 }), claim('d', { status: 'Rejected', amount: 99 })],
      { total: 150075 * 2 + 1000 + 9900, claims: 4, totalOther: 0, pending: 1, approvedToPay: 150075 + 1000, approvedOther: 0, reimbursed: 1 }],
    ['claims in another currency are counted apart', [claim('a'), claim('b', { currency: 'USD', amount: 100, status: 'Approved' })],
      { total: 150075, claims: 2, totalOther: 1, pending: 1, approvedToPay: 0, approvedOther: 1, reimbursed: 0 }],
  ])('%s', (_, stored, expected) => {
    expect(expenseTotals(readExpenses(stored, 'LKR'), 'LKR')).toEqual(expected);
  });

  it.each([
    ['All', '', ['a', 'b', 'c']],
    ['Pending', '', ['a']],
    ['Approved', '', []],
    ['Reimbursed', '', ['c']],
    ['All', 'TRAVEL', ['b']],
    ['All', 'taxi (', []],
  ] as const)('pill %s with search %j lists %j', (pill, search, expected) => {
    const claims = readExpenses(
      [claim('a'), claim('b', { category: 'Travel', merchant: 'PickMe', status: 'Rejected' }), claim('c', { status: 'Reimbursed' })],
      'LKR',
    );
    expect(filterExpenses(claims, pill, search).map((item) => item.id)).toEqual(expected);
  });

  it('names the receipt after the merchant', () => {
    expect(receiptNameOf('Hotel Grand  Hall')).toBe('hotel_grand_hall_receipt.pdf');
  });

  it.each([
    ['1500.75', 'LKR', 150075, ''],
    ['1', 'LKR', 100, ''],
    ['0.99', 'LKR', 0, 'Enter an amount of at least 1'],
    ['1.005', 'LKR', 0, 'Enter a non-negative amount with at most 2 decimal places'],
    ['1e9', 'LKR', 0, 'Enter a non-negative amount with at most 2 decimal places'],
    ['99999999999999999', 'LKR', 0, 'The amount is too large'],
    ['1500', 'JPY', 1500, ''],
  ])('a typed amount %j in %s', (text, currency, minor, message) => {
    if (message) expect(() => claimMinorUnits(text, currency)).toThrow(message);
    else expect(claimMinorUnits(text, currency)).toBe(minor);
  });
});

describe('expenses screen', { timeout: 20_000 }, () => {
  function workspace(role = 'Administrator', employees = [nimal]): Snapshot {
    return { ...makeSnapshot({ role }), employees };
  }

  beforeEach(() => {
    resetStoreWriter();
    useWorkspaceStore.setState({ data: workspace(), toast: null, backupView: false });
    // As a snapshot brings it: the stored text is what the service has acknowledged.
    restoreFromWorkspaceStore({
      expenses: JSON.stringify([claim('exp-1', { status: 'Approved' }), claim('exp-2'), claim('exp-3', { currency: 'USD', amount: 20 }), null]),
    });
  });

  it('shows the totals in the workspace currency and notes the claims left out', () => {
    render(<ExpensesScreen />);
    const total = screen.getByText('Total Claims Value').closest('.stat-card') as HTMLElement;
    expect(total.textContent?.replace(/\u00a0/g, ' ')).toContain('LKR 3,001.50');
    expect(total.textContent).toContain('3 claims filed to date1 claims in other currencies not included');
    expect(screen.getByText('$20.00')).toBeTruthy();
    expect(screen.getAllByRole('row')).toHaveLength(1 + 3);
  });

  it('shows an Auditor the claims and no control that changes them', () => {
    useWorkspaceStore.setState({ data: workspace('Auditor') });
    render(<ExpensesScreen />);
    expect(screen.getAllByRole('row')).toHaveLength(1 + 3);
    for (const name of ['Submit Claim', 'Approve claim', 'Reject claim', 'Mark Paid']) expect(screen.queryByRole('button', { name })).toBeNull();
  });

  it('files a claim once however often submit is pressed, and closes only once the service took it', async () => {
    let release: (value: ReturnType<typeof ok>) => void = () => {};
    const sent = installFakeHost(() => new Promise((resolve) => (release = resolve)));
    render(<ExpensesScreen />);
    fireEvent.click(screen.getByRole('button', { name: 'Submit Claim' }));
    const dialog = screen.getByRole('dialog', { name: 'Submit Business Expense Claim' });
    expect((within(dialog).getByLabelText('Employee') as HTMLSelectElement).value).toBe('e1');
    fireEvent.change(within(dialog).getByLabelText('Amount (LKR)'), { target: { value: '1.005' } });
    fireEvent.change(within(dialog).getByLabelText('Merchant / Vendor Name'), { target: { value: 'Hotel Grand  Hall' } });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Submit for Approval' }));
    expect(useWorkspaceStore.getState().toast).toEqual({ text: 'Enter a non-negative amount with at most 2 decimal places', error: true });
    expect(sent).toHaveLength(0);

    fireEvent.change(within(dialog).getByLabelText('Amount (LKR)'), { target: { value: '1500.75' } });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Submit for Approval' }));
    fireEvent.submit(dialog.querySelector('form') as HTMLFormElement);
    expect(sent).toHaveLength(1);
    const list = JSON.parse((sent[0]?.payload as { data: string }).data) as ExpenseRecord[];
    expect(list).toHaveLength(4);
    expect(list[0]).toMatchObject({
      employeeId: 'e1', employeeName: 'Nimal Perera', amount: 1500.75, currency: 'LKR', date: '2026-03-02', status: 'Pending',
      receiptName: 'hotel_grand_hall_receipt.pdf', category: 'Meals',
    });
    expect(screen.getByRole('dialog')).toBeTruthy();
    await act(async () => release(ok(null)));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
  });

  it('puts a refused approval back and shows why', async () => {
    installFakeHost(() => fail('Your role does not have permission for this action'));
    render(<ExpensesScreen />);
    const row = screen.getAllByRole('row').find((item) => item.textContent?.includes('$20.00')) as HTMLElement;
    fireEvent.click(within(row).getByRole('button', { name: 'Approve claim' }));
    expect(within(row).queryByRole('button', { name: 'Approve claim' })).toBeNull();
    await waitFor(() => expect(useWorkspaceStore.getState().toast?.error).toBe(true));
    expect(within(screen.getAllByRole('row').find((item) => item.textContent?.includes('$20.00')) as HTMLElement).getByRole('button', { name: 'Approve claim' })).toBeTruthy();
  });

  it('draws a long list fifty rows at a time, from the first again after a new search', () => {
    restoreFromWorkspaceStore({ expenses: JSON.stringify(Array.from({ length: 120 }, (_, index) => claim(`exp-${index}`))) });
    render(<ExpensesScreen />);
    expect(screen.getAllByRole('row')).toHaveLength(1 + 50);
    fireEvent.click(screen.getByRole('button', { name: 'Show more claims (70 more)' }));
    expect(screen.getAllByRole('row')).toHaveLength(1 + 100);
    fireEvent.change(screen.getByRole('searchbox'), { target: { value: 'kumbuk' } });
    expect(screen.getAllByRole('row')).toHaveLength(1 + 50);
    expect(screen.getByText('120 claims filed to date')).toBeTruthy();
  });

  it('cannot submit without employees and says why', () => {
    useWorkspaceStore.setState({ data: workspace('Administrator', []) });
    render(<ExpensesScreen />);
    fireEvent.click(screen.getByRole('button', { name: 'Submit Claim' }));
    expect(screen.getByText('Add an employee before submitting a claim.')).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Submit for Approval' }).hasAttribute('disabled')).toBe(true);
  });
});
