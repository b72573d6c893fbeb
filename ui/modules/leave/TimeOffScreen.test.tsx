import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { beforeEach, describe, expect, it } from 'vitest';
import type { Employee, LeaveRequest, Snapshot } from '../../core/snapshot';
import { useProfileStore } from '../../core/stores/profileStore';
import { fail, installFakeHost, ok } from '../../core/testing/fakeHost';
import { makeEmployee, makeSnapshot } from '../../core/testing/snapshot';
import { useWorkspaceStore } from '../../core/workspaceStore';
import { TimeOffScreen } from './TimeOffScreen';

function person(id: string, firstName: string, lastName: string, status = 'Active'): Employee {
  return makeEmployee(id, { firstName, lastName, department: 'Finance', status });
}

function request(id: string, change: Partial<LeaveRequest>): LeaveRequest {
  return {
    id, employeeId: 'e1', type: 'Annual', startDate: '2026-03-09', endDate: '2026-03-10', reason: 'Family visit', days: 2,
    status: 'Pending', reviewReason: '', reviewer: null, employeeName: 'Nimal Perera', department: 'Finance', ...change,
  };
}

const employees = [person('e1', 'Nimal', 'Perera'), person('e2', 'Ayesha', 'Silva'), person('e3', 'Old', 'Timer', 'Archived')];
const leaves = [
  request('p1', {}),
  request('a1', { status: 'Approved', startDate: '2026-03-02', endDate: '2026-03-03', employeeId: 'e2', employeeName: 'Ayesha Silva', reviewReason: 'Enjoy' }),
  request('a2', { status: 'Approved', startDate: '2026-01-05', endDate: '2026-01-09', days: 19 }),
  request('r1', { status: 'Rejected', type: 'Sick', reviewReason: 'Overlaps audit' }),
];

function workspace(change: Partial<Snapshot> = {}, role = 'Administrator'): Snapshot {
  const base = makeSnapshot({ role });
  return {
    ...base,
    employees,
    leaves,
    settings: { ...base.settings, holidays: [{ id: 'h-6', name: 'Day following Vesak Poya', date: '2026-06-01', type: 'Public' }] },
    ...change,
  };
}

beforeEach(() => {
  useWorkspaceStore.setState({ data: workspace(), toast: null, backupView: false });
  useProfileStore.setState({ profiles: {} });
});

const card = (title: string) => screen.getByText(title).closest('button') as HTMLElement;
const table = () => screen.getByRole('table', { name: 'Leave requests' });
const rowTexts = () => within(table()).getAllByRole('row').slice(1).map((row) => row.textContent ?? '');

// Whole-screen renders with role queries take a few seconds on a busy machine.
describe('time off screen', { timeout: 20_000 }, () => {
  it('shows who is away, the allowances, the cards and the pending register', () => {
    render(<TimeOffScreen />);
    expect(screen.getByText('ROOM TO REST & RECHARGE')).toBeTruthy();
    expect(screen.getByText('1 away today:').parentElement?.textContent).toBe('1 away today: Ayesha Silva');
    const policy = screen.getByText('Organization Leave Allowances · 2026').closest('section') as HTMLElement;
    expect(within(policy).getAllByRole('listitem').map((chip) => chip.textContent)).toEqual([
      'Annual21d/yrPaid', 'Casual7d/yrPaid', 'Sick14d/yrPaid', 'UnpaidUncappedUnpaid',
    ]);
    const annualCard = card('Annual Leaves');
    expect(annualCard.textContent).toContain('21');
    expect(annualCard.textContent).toContain('21d allowance');
    expect(annualCard.textContent).toContain('Vacation quota taken in 2026');
    expect(card('Pending Approval').textContent).toContain('1 to review');
    expect(screen.getByRole('tab', { name: 'Employee balances 2' })).toBeTruthy();
    expect(rowTexts()).toHaveLength(1);
    expect(rowTexts()[0]).toContain('2d annual left');
    expect(within(table()).getByText('2d annual left').getAttribute('title')).toBe('19 of 21 annual days used this year');
  });

  it('switches to all requests of a category from its card, and back to all on a second click', () => {
    render(<TimeOffScreen />);
    fireEvent.click(card('Annual Leaves'));
    expect(screen.getByRole('tab', { name: 'All requests 4' }).getAttribute('aria-selected')).toBe('true');
    expect(rowTexts()).toHaveLength(3);
    fireEvent.click(card('Annual Leaves'));
    expect(rowTexts()).toHaveLength(4);
    fireEvent.change(screen.getByRole('searchbox'), { target: { value: 'AYESHA' } });
    expect(rowTexts()).toHaveLength(1);
    fireEvent.click(screen.getByRole('tab', { name: 'Rejected 1' }));
    expect(screen.getByText('No matching leave records')).toBeTruthy();
  });

  it('says why the register is empty and offers the way on', () => {
    render(<TimeOffScreen />);
    fireEvent.change(screen.getByRole('searchbox'), { target: { value: 'nobody here' } });
    expect(screen.getByText('No matching leave records')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Reset search & filters' }));
    expect(rowTexts()).toHaveLength(1);

    act(() => useWorkspaceStore.setState({ data: workspace({ leaves: leaves.filter((leave) => leave.status !== 'Pending') }) }));
    expect(screen.getByText('All caught up on leave reviews!')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'View approved leaves (2)' }));
    expect(rowTexts()).toHaveLength(2);
  });

  it('approves through the review dialog and thanks only once the service accepted', async () => {
    const sent = installFakeHost((method) =>
      method === 'reviewLeave' ? ok(workspace({ leaves: leaves.map((leave) => (leave.id === 'p1' ? { ...leave, status: 'Approved' } : leave)) })) : ok(null),
    );
    render(<TimeOffScreen />);
    fireEvent.click(within(table()).getByRole('button', { name: 'Approve' }));
    const dialog = screen.getByRole('dialog', { name: 'Give them room to recharge.' });
    expect(within(dialog).getByText('Nimal Perera · 2 working days')).toBeTruthy();
    fireEvent.change(within(dialog).getByLabelText('Reviewer note (optional)'), { target: { value: 'Have fun' } });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Approve leave' }));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect(sent).toEqual([{ method: 'reviewLeave', payload: { id: 'p1', status: 'Approved', reason: 'Have fun' } }]);
    expect(useWorkspaceStore.getState().toast).toEqual({ text: 'Leave approved', error: false });
    expect(screen.getByText('All caught up on leave reviews!')).toBeTruthy();
  });

  it('keeps the review dialog open with the service text when the request was reviewed elsewhere', async () => {
    installFakeHost(() => fail('This request has already been reviewed'));
    render(<TimeOffScreen />);
    fireEvent.click(within(table()).getByRole('button', { name: 'Decline' }));
    const dialog = screen.getByRole('dialog', { name: 'Decline this request' });
    fireEvent.change(within(dialog).getByLabelText('Reason for declining'), { target: { value: 'Busy week' } });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Decline request' }));
    await waitFor(() => expect(useWorkspaceStore.getState().toast).toEqual({ text: 'This request has already been reviewed', error: true }));
    expect(screen.getByRole('dialog', { name: 'Decline this request' })).toBeTruthy();
  });

  it('shows an Auditor every list and no control that changes anything', () => {
    useWorkspaceStore.setState({ data: workspace({}, 'Auditor') });
    render(<TimeOffScreen />);
    for (const name of ['New leave request', 'Customize Leaves', 'Approve', 'Decline']) {
      expect(screen.queryByRole('button', { name })).toBeNull();
    }
    expect(rowTexts()[0]).toContain('Awaiting review');
    fireEvent.click(screen.getByRole('tab', { name: 'Employee balances 2' }));
    expect(screen.getAllByText(/Annual used:/)).toHaveLength(2);
    expect(screen.queryByRole('button', { name: 'Customize' })).toBeNull();
    expect(screen.queryByRole('button', { name: 'Request' })).toBeNull();
  });

  it('shows balances against the enforced allowance, uncapped when the organization sets none', () => {
    useProfileStore.setState({ profiles: { e1: { customLeaveAllowances: { Annual: 25 }, customLeaveNotes: 'Senior contract' } } });
    const { unmount } = render(<TimeOffScreen />);
    fireEvent.click(screen.getByRole('tab', { name: 'Employee balances 2' }));
    const nimal = screen.getByText('Nimal Perera').closest('li') as HTMLElement;
    expect(within(nimal).getByText('Annual used: 19d (90%)')).toBeTruthy();
    expect(within(nimal).getByText('Remaining: 2d')).toBeTruthy();
    expect(within(nimal).getByText('Annual: 19/25d')).toBeTruthy();
    expect(within(nimal).getByText('2d pending')).toBeTruthy();
    expect(within(nimal).getByText('Custom').getAttribute('title')).toBe('Senior contract');
    unmount();

    useWorkspaceStore.setState({ data: workspace({ settings: { ...workspace().settings, leaveDays: 0 } }) });
    render(<TimeOffScreen />);
    expect(within(table()).getByText('Uncapped')).toBeTruthy();
    fireEvent.click(screen.getByRole('tab', { name: 'Employee balances 2' }));
    expect(within(screen.getByText('Nimal Perera').closest('li') as HTMLElement).getByText('Remaining: Uncapped')).toBeTruthy();
    fireEvent.change(screen.getByRole('searchbox'), { target: { value: 'zz' } });
    expect(screen.getByText('No active employees matched “zz”. Try clearing your search.')).toBeTruthy();
  });

  it('requests leave with the working days the service will count and names the holidays inside', async () => {
    let answer = fail('This request exceeds the Annual leave balance (21 days)');
    const sent = installFakeHost(() => answer);
    render(<TimeOffScreen />);
    fireEvent.click(screen.getByRole('button', { name: 'New leave request' }));
    const dialog = screen.getByRole('dialog', { name: 'A little time away' });
    fireEvent.change(within(dialog).getByLabelText('Employee'), { target: { value: 'nimal' } });
    fireEvent.keyDown(within(dialog).getByLabelText('Employee'), { key: 'Enter' });
    expect(within(dialog).getByText('Nimal’s 2026 Leave Balance:')).toBeTruthy();
    expect(within(dialog).getByText('Quota: 21 days')).toBeTruthy();
    fireEvent.change(within(dialog).getByLabelText('First day'), { target: { value: '2026-05-29' } });
    fireEvent.change(within(dialog).getByLabelText('Last day'), { target: { value: '2026-06-01' } });
    expect(dialog.querySelector('.leave-impact')?.textContent).toBe(
      'This request: 2 working days (Annual). Will leave 0d available. Includes holidays counted as leave days: Day following Vesak Poya (2026-06-01).',
    );
    fireEvent.change(within(dialog).getByLabelText('Reason'), { target: { value: 'Poya long weekend' } });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Submit request' }));
    await waitFor(() => expect(useWorkspaceStore.getState().toast?.error).toBe(true));
    expect(screen.getByRole('dialog', { name: 'A little time away' })).toBeTruthy();
    expect(sent[0]).toEqual({
      method: 'requestLeave',
      payload: { employeeId: 'e1', type: 'Annual', startDate: '2026-05-29', endDate: '2026-06-01', reason: 'Poya long weekend' },
    });

    answer = ok(workspace());
    fireEvent.click(within(dialog).getByRole('button', { name: 'Submit request' }));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect(useWorkspaceStore.getState().toast).toEqual({ text: 'Leave request is ready for review', error: false });
  });

  it('draws the team calendar of the month with who is away', () => {
    render(<TimeOffScreen />);
    fireEvent.click(screen.getByRole('tab', { name: 'Team calendar' }));
    expect(screen.getByRole('heading', { name: 'March 2026' })).toBeTruthy();
    const monday = screen.getByRole('button', { name: 'Mar 2, 2026: 1 away' });
    expect(monday.textContent).toContain('Ayesha Silva');
    expect(screen.getByRole('button', { name: 'Mar 9, 2026: 1 away' }).querySelector('.pending')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Next month' }));
    fireEvent.click(screen.getByRole('button', { name: 'Next month' }));
    fireEvent.click(screen.getByRole('button', { name: 'Next month' }));
    expect(screen.getByRole('button', { name: 'Jun 1, 2026: 0 away · Day following Vesak Poya' })).toBeTruthy();
  });
});
