import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { beforeEach, describe, expect, it } from 'vitest';
import type { Envelope } from '../../../core/host';
import { useProfileStore } from '../../../core/stores/profileStore';
import { resetStoreWriter } from '../../../core/stores/storeWriter';
import { installFakeHost, ok } from '../../../core/testing/fakeHost';
import { makeSnapshot } from '../../../core/testing/snapshot';
import type { Employee } from '../../../core/snapshot';
import { useWorkspaceStore } from '../../../core/workspaceStore';
import { makeEmployee } from '../testing/employees';
import { ImportDialog } from './ImportDialog';

const roster = 'First Name,Last Name,Email,Monthly Salary\nSena,Kumara,sena@acme.lk,85000\nMala,Devi,mala@acme.lk,90000\n';

/** The dialog over a workspace of `role`; the host's open dialog answers `content`. */
function open(role: string, content: string, onSave?: (payload: unknown) => Envelope | Promise<Envelope>) {
  resetStoreWriter();
  useProfileStore.setState({ profiles: {} });
  let employees: Employee[] = [];
  useWorkspaceStore.setState({ data: { ...makeSnapshot({ role }), employees }, toast: null, backupView: false });
  const sent = installFakeHost(async (method, payload) => {
    if (method === 'pickTextFile') return ok({ picked: true, filename: 'staff.csv', content });
    if (method !== 'saveEmployee') return ok(null);
    if (onSave) return onSave(payload);
    employees = [...employees, makeEmployee({ ...(payload as Partial<Employee>) })];
    return ok({ ...makeSnapshot({ role }), employees });
  });
  let closed = false;
  render(<ImportDialog onClose={() => (closed = true)} />);
  return { sent, closed: () => closed };
}

const choose = () => fireEvent.click(screen.getByRole('button', { name: /Choose CSV File|Replace File/ }));

describe('the import dialog', { timeout: 20_000 }, () => {
  beforeEach(() => window.localStorage.clear());

  it.each([
    ['a header without rows', 'First Name,Last Name,Email\n'],
    ['an empty file', ''],
    ['rows of empty cells', 'First Name,Last Name,Email\n,,\n , ,\n'],
  ])('says there is nothing to import in %s and keeps the empty preview', async (_case, content) => {
    const { sent } = open('Administrator', content);
    choose();
    await waitFor(() =>
      expect(useWorkspaceStore.getState().toast).toEqual({ text: 'No employee rows found in the selected CSV file.', error: true }),
    );
    expect(screen.getByText('No CSV file selected yet')).toBeTruthy();
    expect(sent.map((request) => request.method)).toEqual(['pickTextFile']);
  });

  it.each([
    ['Administrator', false, 8500000],
    ['HR Manager', true, undefined],
  ])('for the %s the salary column is ignored: %s', async (role, ignored, salary) => {
    const { sent, closed } = open(role, roster);
    choose();
    await screen.findByText('2 Valid Ready');
    expect(screen.queryByText('Salary column ignored: salaries are set by payroll administrators.') !== null).toBe(ignored);
    fireEvent.click(screen.getByRole('button', { name: 'Import 2 Valid Staff' }));
    await waitFor(() => expect(closed()).toBe(true));
    const saves = sent.filter((request) => request.method === 'saveEmployee').map((request) => request.payload as { salary?: number });
    expect(saves).toHaveLength(2);
    expect(saves[0]?.salary).toBe(salary);
    expect(useWorkspaceStore.getState().toast?.text).toBe('Successfully imported 2 employees!');
  });

  it('runs one import at a time and cannot be closed or restarted while it runs', async () => {
    const answers: ((envelope: Envelope) => void)[] = [];
    const { sent } = open('Administrator', roster, () => new Promise<Envelope>((resolve) => answers.push(resolve)));
    choose();
    await screen.findByText('2 Valid Ready');
    const run = screen.getByRole('button', { name: 'Import 2 Valid Staff' });
    fireEvent.click(run);
    await screen.findByText('Importing 1 of 2...');
    expect((run as HTMLButtonElement).disabled).toBe(true);
    expect((screen.getByRole('button', { name: 'Cancel' }) as HTMLButtonElement).disabled).toBe(true);
    expect((screen.getByRole('button', { name: 'Replace File' }) as HTMLButtonElement).disabled).toBe(true);
    fireEvent.click(run);
    expect(sent.filter((request) => request.method === 'saveEmployee')).toHaveLength(1);
    await act(async () => answers[0]?.({ ok: false, error: 'An employee with this email already exists' }));
    await screen.findByText('Importing 2 of 2...');
    await act(async () => answers[1]?.({ ok: false, error: 'An employee with this email already exists' }));
    await waitFor(() =>
      expect(useWorkspaceStore.getState().toast).toEqual({
        text: 'Could not import employees. Check permissions or duplicate emails.',
        error: true,
      }),
    );
    expect(screen.getByText('Row 1: Sena Kumara (sena@acme.lk)')).toBeTruthy();
    expect(screen.getByText('Row 2: Mala Devi (mala@acme.lk)')).toBeTruthy();
    expect(sent.filter((request) => request.method === 'saveEmployee')).toHaveLength(2);
  });
});
