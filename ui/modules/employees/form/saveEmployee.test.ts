import { beforeEach, describe, expect, it } from 'vitest';
import { useProfileStore } from '../../../core/stores/profileStore';
import { resetStoreWriter } from '../../../core/stores/storeWriter';
import { fail, installFakeHost, ok } from '../../../core/testing/fakeHost';
import { makeSnapshot } from '../../../core/testing/snapshot';
import { useWorkspaceStore } from '../../../core/workspaceStore';
import { makeEmployee } from '../testing/employees';
import { profileBudget, saveEmployeeWithProfile } from './saveEmployee';

const existing = makeEmployee({ id: 'old', email: 'old@acme.lk' });
const record = {
  firstName: 'Ada', lastName: 'Perera', email: ' Ada@ACME.lk ', department: 'Engineering', title: 'Engineer',
  location: 'Head office', type: 'Full-time' as const, status: 'Active' as const, hireDate: '2026-03-02', salary: 100, shiftId: 'shift-standard',
};

function start(respond: (method: string, payload: unknown) => ReturnType<typeof ok>) {
  resetStoreWriter();
  useProfileStore.setState({ profiles: {} });
  useWorkspaceStore.setState({ data: { ...makeSnapshot(), employees: [existing] }, toast: null, backupView: false });
  return installFakeHost(respond);
}

// The service trims and lower-cases the address, and numbers the new employee's id itself.
const created = makeEmployee({ id: 'new-id', email: 'ada@acme.lk', shiftId: 'shift-standard' });
const withCreated = (shiftId: string | null = 'shift-standard') => ok({ ...makeSnapshot(), employees: [{ ...created, shiftId }, existing] });

describe('saving an employee with its profile', () => {
  beforeEach(() => window.localStorage.clear());

  it('finds the new employee as the id the snapshot added and writes its profile there', async () => {
    const sent = start((method) => (method === 'saveEmployee' ? withCreated() : ok(null)));
    expect(await saveEmployeeWithProfile(record, { dateOfBirth: '1990-01-01' })).toEqual({ status: 'saved', id: 'new-id' });
    expect(sent.map((request) => request.method)).toEqual(['saveEmployee', 'saveStore']);
    expect(JSON.parse((sent[1]?.payload as { data: string }).data)).toEqual({ 'new-id': { dateOfBirth: '1990-01-01' } });
  });

  it('reports a refused profile write as not saved, with the service text shown', async () => {
    start((method) => (method === 'saveEmployee' ? withCreated() : fail('The store is full')));
    expect(await saveEmployeeWithProfile(record, { nationalId: 'V1' })).toEqual({ status: 'profile-refused', id: 'new-id' });
    expect(useWorkspaceStore.getState().toast).toEqual({ text: 'The store is full', error: true });
    expect(useProfileStore.getState().profiles).toEqual({});
  });

  it('says so when the new employee cannot be found', async () => {
    start((method) => (method === 'saveEmployee' ? ok({ ...makeSnapshot(), employees: [existing] }) : ok(null)));
    expect(await saveEmployeeWithProfile(record, {})).toEqual({ status: 'profile-refused', id: null });
    expect(useWorkspaceStore.getState().toast?.text).toBe('The employee was saved, but the profile details were not.');
  });

  it('clears the default shift the service gives a new employee whose form chose none', async () => {
    const sent = start((method, payload) =>
      method === 'saveEmployee' ? withCreated((payload as { id?: string }).id ? null : 'shift-standard') : ok(null),
    );
    await saveEmployeeWithProfile({ ...record, shiftId: null }, {});
    const saves = sent.filter((request) => request.method === 'saveEmployee').map((request) => request.payload);
    expect(saves).toHaveLength(2);
    expect(saves[1]).toMatchObject({ id: 'new-id', shiftId: null });
    expect(saves[1]).not.toHaveProperty('salary');
  });

  it('refuses before sending anything when the profiles would outgrow the store', async () => {
    const sent = start(() => ok(null));
    useProfileStore.setState({ profiles: { old: { avatarUrl: 'x'.repeat(profileBudget) } } });
    expect(await saveEmployeeWithProfile(record, { nationalId: 'V1' })).toEqual({ status: 'refused' });
    expect(sent).toEqual([]);
    expect(useWorkspaceStore.getState().toast).toEqual({ text: 'Profile storage is full; remove some photos', error: true });
  });
});
