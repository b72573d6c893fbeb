import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { beforeEach, describe, expect, it } from 'vitest';
import { useProfileStore } from '../../../core/stores/profileStore';
import { resetStoreWriter } from '../../../core/stores/storeWriter';
import { fail, installFakeHost, ok } from '../../../core/testing/fakeHost';
import { makeSnapshot } from '../../../core/testing/snapshot';
import type { Snapshot } from '../../../core/snapshot';
import { useWorkspaceStore } from '../../../core/workspaceStore';
import { makeEmployee } from '../testing/employees';
import { EmployeeFormDialog } from './EmployeeFormDialog';

const shift = { id: 'shift-standard', name: 'Standard', start: '09:00', end: '18:00', breakMinutes: 60, color: 'violet' };

function workspace(role: string, employees = [makeEmployee({ id: 'e1', salary: 10050, shiftId: null })]): Snapshot {
  return { ...makeSnapshot({ role }), shifts: [shift], employees };
}

function open(role: string, employeeId: string | null, refusal?: string) {
  resetStoreWriter();
  useProfileStore.setState({ profiles: { e1: { bankName: 'BOC', bankAccountNumber: '123456789' } } });
  useWorkspaceStore.setState({ data: workspace(role), toast: null, backupView: false });
  const sent = installFakeHost((method, payload) => {
    if (method !== 'saveEmployee') return ok(null);
    if (refusal) return fail(refusal);
    const saved = makeEmployee({ ...(payload as object), id: (payload as { id?: string }).id ?? 'new' });
    return ok({ ...workspace(role), employees: [saved, ...workspace(role).employees.filter((e) => e.id !== saved.id)] });
  });
  let closed = false;
  render(<EmployeeFormDialog employeeId={employeeId} onClose={() => (closed = true)} />);
  return { sent, closed: () => closed };
}

const type = (label: string | RegExp, value: string) => fireEvent.change(screen.getByLabelText(label), { target: { value } });

describe('the employee form', { timeout: 20_000 }, () => {
  beforeEach(() => window.localStorage.clear());

  it('keeps the salary typed on the first tab when the birth date is added after the switch', async () => {
    const { sent, closed } = open('Administrator', null);
    type('First name *', 'Ada');
    type('Last name *', 'Perera');
    type('Work email *', 'ada@acme.lk');
    type('Job title *', 'Engineer');
    type('Monthly base salary (LKR)', '185000.50');
    fireEvent.click(screen.getByRole('button', { name: 'Add employee' }));
    expect(useWorkspaceStore.getState().toast?.text).toBe('Date of birth is required. Employee must be at least 18 years old (18+).');
    expect(screen.getByRole('tab', { name: 'Personal & ID' }).getAttribute('aria-selected')).toBe('true');
    expect(sent).toEqual([]);
    type(/^Date of birth/, '1990-04-01');
    fireEvent.click(screen.getByRole('button', { name: 'Next: Address' }));
    fireEvent.click(screen.getByRole('button', { name: 'Add employee' }));
    await waitFor(() => expect(closed()).toBe(true));
    expect(sent[0]).toMatchObject({ method: 'saveEmployee', payload: { salary: 18500050, shiftId: 'shift-standard', email: 'ada@acme.lk' } });
    expect(useWorkspaceStore.getState().toast?.text).toBe('A new person, a new possibility. Employee added.');
  });

  it('offers no salary or banking to an HR Manager, and keeps the stored bank fields on save', async () => {
    const { sent, closed } = open('HR Manager', 'e1');
    expect(screen.getAllByRole('tab').map((tab) => tab.textContent)).toEqual(['Job & Role', 'Personal & ID', 'Address', 'Emergency']);
    expect(screen.queryByLabelText(/Monthly base salary/)).toBeNull();
    expect((screen.getByLabelText('Assigned schedule') as HTMLSelectElement).value).toBe('');
    type('Work phone', '+94 77 123 4567');
    fireEvent.click(screen.getByRole('button', { name: 'Save changes' }));
    await waitFor(() => expect(closed()).toBe(true));
    expect(sent[0]?.payload).not.toHaveProperty('salary');
    expect(sent[0]?.payload).toMatchObject({ id: 'e1', shiftId: null, phone: '+94 77 123 4567' });
    expect(useProfileStore.getState().profiles.e1).toMatchObject({ bankName: 'BOC', bankAccountNumber: '123456789' });
  });

  it('keeps the dialog and what was typed when the service refuses, and shows its text', async () => {
    const { sent, closed } = open('Administrator', 'e1', 'An employee with this email already exists');
    type('Work email *', 'taken@acme.lk');
    fireEvent.click(screen.getByRole('tab', { name: 'Address' }));
    type('City / Town', 'Galle');
    fireEvent.click(screen.getByRole('button', { name: 'Save changes' }));
    await waitFor(() => expect(useWorkspaceStore.getState().toast).toEqual({ text: 'An employee with this email already exists', error: true }));
    expect(sent.map((request) => request.method)).toEqual(['saveEmployee']);
    expect(closed()).toBe(false);
    expect((screen.getByLabelText('City / Town') as HTMLInputElement).value).toBe('Galle');
    expect(useProfileStore.getState().profiles.e1).toEqual({ bankName: 'BOC', bankAccountNumber: '123456789' });
  });

  it('shows the request rules under the fields and sends nothing', () => {
    const { sent } = open('Administrator', 'e1');
    type('Work email *', 'not-an-address');
    type('First name *', ' ');
    fireEvent.click(screen.getByRole('button', { name: 'Save changes' }));
    expect(screen.getByText('Invalid email address')).toBeTruthy();
    expect(screen.getByText('This field is required')).toBeTruthy();
    expect(sent).toEqual([]);
  });
});
