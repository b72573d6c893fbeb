import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { Employee, Snapshot } from '../../core/snapshot';
import { useProfileStore } from '../../core/stores/profileStore';
import { resetStoreWriter } from '../../core/stores/storeWriter';
import { fail, installFakeHost, ok } from '../../core/testing/fakeHost';
import { makeEmployee, makeSnapshot } from '../../core/testing/snapshot';
import { useWorkspaceStore } from '../../core/workspaceStore';
import { EntitlementsDialog } from './EntitlementsDialog';

function person(id: string, firstName: string, status = 'Active'): Employee {
  return makeEmployee(id, { firstName, lastName: 'Perera', email: `${firstName.toLowerCase()}@acme.lk`, department: 'Finance', status });
}

const people = [person('e0', 'Old', 'Archived'), person('e1', 'Nimal'), person('e2', 'Ayesha')];

function workspace(change: Partial<Snapshot> = {}): Snapshot {
  return { ...makeSnapshot(), employees: people, ...change };
}

beforeEach(() => {
  resetStoreWriter();
  useWorkspaceStore.setState({ data: workspace(), toast: null, backupView: false });
  useProfileStore.setState({ profiles: {} });
});

const days = (name: string) => screen.getByLabelText(`${name} Leave days`) as HTMLInputElement;

describe('entitlements dialog', { timeout: 20_000 }, () => {
  it('chooses the preselected active employee, else the first candidate', () => {
    const { unmount } = render(<EntitlementsDialog employee={people[2]} onClose={() => {}} />);
    expect(screen.getByRole('dialog', { name: 'Customize Employee Leave Entitlements' })).toBeTruthy();
    expect(screen.getByText('ID: EMP-e2')).toBeTruthy();
    unmount();
    render(<EntitlementsDialog employee={people[0]} onClose={() => {}} />);
    expect(screen.getByText('ID: EMP-e1')).toBeTruthy();
    expect(screen.getByText('Standard Company Policy')).toBeTruthy();
    expect(screen.getByText('Total Allocated: 42 Days')).toBeTruthy();
  });

  it('shows the stored values, marks customised rows and warns above the enforced allowance', () => {
    useProfileStore.setState({ profiles: { e1: { customLeaveAllowances: { Annual: 25 }, customLeaveNotes: 'Contract' } } });
    useWorkspaceStore.setState({
      data: workspace({
        leaves: [
          { id: 'l1', employeeId: 'e1', type: 'Annual', startDate: '2026-02-02', endDate: '2026-02-04', reason: 'Rest', days: 3, status: 'Approved', reviewReason: '', reviewer: null, employeeName: 'Nimal Perera', department: 'Finance' },
        ],
      }),
    });
    render(<EntitlementsDialog onClose={() => {}} />);
    expect(days('Annual').value).toBe('25');
    expect(screen.getByText('Customized Policy Active')).toBeTruthy();
    expect(screen.getByText('Taken: 3')).toBeTruthy();
    expect(screen.getByText('Remaining: 18d')).toBeTruthy();
    expect(screen.getByText('Above the organization allowance of 21 days; approvals stay limited to 21 days.')).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Reset (21d)' })).toBeTruthy();
    expect((screen.getByLabelText('Adjustment Reason & Contractual Notes (Optional)') as HTMLTextAreaElement).value).toBe('Contract');
    expect(screen.getByText('Remaining: Uncapped')).toBeTruthy();
  });

  it('clamps what is typed and stops the stepper at its ends', () => {
    render(<EntitlementsDialog onClose={() => {}} />);
    fireEvent.change(days('Sick'), { target: { value: '400' } });
    expect(days('Sick').value).toBe('365');
    expect(screen.getByLabelText('Increase Sick days').hasAttribute('disabled')).toBe(true);
    fireEvent.change(days('Sick'), { target: { value: '' } });
    expect(days('Sick').value).toBe('0');
    expect(screen.getByLabelText('Decrease Sick days').hasAttribute('disabled')).toBe(true);
    fireEvent.click(screen.getByLabelText('Increase Casual days'));
    expect(days('Casual').value).toBe('8');
    fireEvent.click(screen.getByRole('button', { name: 'Reset All to Defaults' }));
    expect([days('Sick').value, days('Casual').value]).toEqual(['14', '7']);
    expect(screen.getByText('Standard Company Policy')).toBeTruthy();
  });

  it('saves the customised rows under name and id and thanks only after the service accepted', async () => {
    let answer = ok(workspace());
    const sent = installFakeHost(() => answer);
    const onClose = vi.fn();
    const first = render(<EntitlementsDialog employee={people[1]} onClose={onClose} />);
    fireEvent.click(screen.getByLabelText('Increase Casual days'));
    fireEvent.change(screen.getByLabelText('Adjustment Reason & Contractual Notes (Optional)'), { target: { value: '  Agreed  ' } });
    fireEvent.click(screen.getByRole('button', { name: 'Save Leave Entitlements' }));
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(sent[0]?.method).toBe('saveStore');
    const stored = JSON.parse((sent[0]?.payload as { data: string }).data) as Record<string, unknown>;
    expect(stored.e1).toEqual({ customLeaveAllowances: { Casual: 8 }, customLeaveNotes: 'Agreed' });
    expect(useWorkspaceStore.getState().toast).toEqual({ text: 'Custom leave entitlements saved for Nimal Perera', error: false });

    // A refusal keeps the dialog open, with the service's text and no thanks.
    first.unmount();
    onClose.mockClear();
    answer = fail('Your role does not have permission for this action');
    render(<EntitlementsDialog employee={people[1]} onClose={onClose} />);
    fireEvent.click(screen.getByRole('button', { name: 'Reset (7d)' }));
    fireEvent.click(screen.getByRole('button', { name: 'Save Leave Entitlements' }));
    await waitFor(() =>
      expect(useWorkspaceStore.getState().toast).toEqual({ text: 'Your role does not have permission for this action', error: true }),
    );
    expect(onClose).not.toHaveBeenCalled();
    expect(useProfileStore.getState().profiles.e1?.customLeaveAllowances).toEqual({ Casual: 8 });
  });

  it('removes the stored map when no row is customised', async () => {
    useProfileStore.setState({ profiles: { e1: { customLeaveAllowances: { Annual: 25 }, gender: 'F' } } });
    const sent = installFakeHost(() => ok(workspace()));
    render(<EntitlementsDialog onClose={() => {}} />);
    fireEvent.click(screen.getByRole('button', { name: 'Reset All to Defaults' }));
    await act(async () => {
      fireEvent.click(screen.getByRole('button', { name: 'Save Leave Entitlements' }));
    });
    const stored = JSON.parse((sent[0]?.payload as { data: string }).data) as Record<string, unknown>;
    expect(stored.e1).toEqual({ gender: 'F' });
  });

  it('says so when nobody can be customised, and cannot save', () => {
    useWorkspaceStore.setState({ data: workspace({ employees: [people[0] as Employee] }) });
    render(<EntitlementsDialog onClose={() => {}} />);
    expect(screen.getByText('No active employees to customize.')).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Save Leave Entitlements' }).hasAttribute('disabled')).toBe(true);
  });

  it('disables saving once the employee choice is cleared, and hides it from roles that cannot write', () => {
    const { unmount } = render(<EntitlementsDialog onClose={() => {}} />);
    fireEvent.click(screen.getByLabelText('Clear employee selection'));
    expect(screen.getByRole('button', { name: 'Save Leave Entitlements' }).hasAttribute('disabled')).toBe(true);
    unmount();
    useWorkspaceStore.setState({ data: workspace({ user: { ...makeSnapshot().user, role: 'Attendance Officer' } }) });
    render(<EntitlementsDialog onClose={() => {}} />);
    expect(screen.queryByRole('button', { name: 'Save Leave Entitlements' })).toBeNull();
  });
});
