import { beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeHost, ok } from '../testing/fakeHost';
import { readableRecords, recordNumber, recordText } from './moduleRecords';

// Each store reads local storage when its module loads, so every test imports fresh modules.
async function freshStores() {
  vi.resetModules();
  const modules = await import('./moduleStore');
  const profiles = await import('./profileStore');
  const notifications = await import('./notificationStore');
  const restore = await import('./restore');
  return { ...modules, ...profiles, ...notifications, ...restore };
}

const expense = { id: 'exp-1700000000000', employeeId: 'e1', amount: 12.5, status: 'Pending' };
const onboarding = { id: 'onboarding-e1', employeeId: 'e1', tasks: [{ id: 't1', done: true }] };

beforeEach(() => {
  window.localStorage.clear();
});

describe('loading at page start', () => {
  it.each([
    ['nuvelo_expenses', [expense], 'expenses', true],
    ['nuvelo_assets', [{ id: 'ast-1', name: 'Laptop' }], 'assets', true],
    ['nuvelo_onboarding', [{ id: 'onb-legacy' }], 'onboarding', true],
    ['nuvelo_onboarding', [onboarding], 'onboarding', false],
  ] as const)('%s holding %j is discarded: %s', async (key, list, member, discarded) => {
    window.localStorage.setItem(key, JSON.stringify(list));
    const { useModuleStore } = await freshStores();
    expect(useModuleStore.getState()[member]).toEqual(discarded ? [] : list);
    expect(window.localStorage.getItem(key)).toBe(discarded ? null : JSON.stringify(list));
  });

  it('starts empty from unreadable values', async () => {
    window.localStorage.setItem('nuvelo_onboarding', '{not json');
    window.localStorage.setItem('nuvelo_employee_profiles', '[1,2]');
    window.localStorage.setItem('nuvelo_system_notifications', '"x"');
    const { useModuleStore, useProfileStore, useNotificationStore } = await freshStores();
    expect(useModuleStore.getState().onboarding).toEqual([]);
    expect(useProfileStore.getState().profiles).toEqual({});
    expect(useNotificationStore.getState().notifications).toEqual([]);
  });
});

describe('restoring from the workspace store', () => {
  it('replaces the module lists with the stored ones; a missing or broken key means no records', async () => {
    window.localStorage.setItem('nuvelo_expenses', JSON.stringify([expense]));
    window.localStorage.setItem('nuvelo_onboarding', JSON.stringify([onboarding]));
    const { useModuleStore, restoreFromWorkspaceStore } = await freshStores();
    expect(useModuleStore.getState().onboarding).toHaveLength(1);
    const stored = JSON.stringify([{ ...expense, id: 'exp-2', status: 'Approved' }, 'not a record', null]);
    restoreFromWorkspaceStore({ expenses: stored, assets: '{broken' });
    expect(useModuleStore.getState().expenses).toEqual([{ ...expense, id: 'exp-2', status: 'Approved' }]);
    expect(window.localStorage.getItem('nuvelo_expenses')).toBe(stored);
    expect(useModuleStore.getState().assets).toEqual([]);
    expect(useModuleStore.getState().onboarding).toEqual([]);
  });

  it('makes the stored profile map the profiles and writes local storage only', async () => {
    window.localStorage.setItem(
      'nuvelo_employee_profiles',
      JSON.stringify({ e1: { avatarUrl: 'data:image/jpeg;base64,AA', gender: 'F' }, e2: { nationalId: 'L' } }),
    );
    const sent = installFakeHost(() => ok(null));
    const { useProfileStore, restoreFromWorkspaceStore } = await freshStores();
    restoreFromWorkspaceStore({ employee_profiles: JSON.stringify({ e1: { nationalId: 'X' } }) });
    expect(useProfileStore.getState().profiles).toEqual({ e1: { nationalId: 'X' } });
    expect(JSON.parse(window.localStorage.getItem('nuvelo_employee_profiles') ?? '')).toEqual({ e1: { nationalId: 'X' } });
    expect(sent).toEqual([]);
  });

  it('does not read the audit photos back', async () => {
    const { restoreFromWorkspaceStore } = await freshStores();
    restoreFromWorkspaceStore({ attendance_photos: '{"2026-03-02::e1":{}}' });
    expect(window.localStorage.getItem('nuvelo_attendance_audit_photos')).toBeNull();
  });
});

describe('writing', () => {
  it('writes local storage first and sends saveStore without validation', async () => {
    const sent = installFakeHost(() => ok(null));
    const { useModuleStore } = await freshStores();
    void useModuleStore.getState().addAsset({
      name: 'Laptop', category: 'Laptops', serialNumber: 'S1', condition: 'Good', status: 'Available',
      purchasePrice: 1200, warrantyExpiry: '2027-03-02',
    });
    const stored = window.localStorage.getItem('nuvelo_assets');
    expect(sent).toEqual([{ method: 'saveStore', payload: { key: 'assets', data: stored } }]);
    expect(JSON.parse(stored ?? '')[0].id).toMatch(/^ast-\d+$/);
  });

  it('reaches local storage and not the service outside the desktop host', async () => {
    const { useProfileStore } = await freshStores();
    await useProfileStore.getState().setProfile('e1', { gender: 'F' });
    await useProfileStore.getState().setProfile('e1', { nationalId: 'N1' });
    expect(JSON.parse(window.localStorage.getItem('nuvelo_employee_profiles') ?? '')).toEqual({
      e1: { gender: 'F', nationalId: 'N1' },
    });
  });

});

describe('module operations', () => {
  it('creates an onboarding record from the template once and flips its task back', async () => {
    const { useModuleStore, defaultOnboardingTasks } = await freshStores();
    const template = {
      id: 'onboarding-e9', employeeId: 'e9', employeeName: 'Ada Lovelace', department: 'R&D', role: 'Analyst',
      joinedDate: '2026-03-02', avatarSeed: 'Ada', tasks: defaultOnboardingTasks.map((task) => ({ ...task })),
    };
    void useModuleStore.getState().toggleOnboardingTask('onboarding-e9', 't1', template);
    void useModuleStore.getState().toggleOnboardingTask('onboarding-e9', 't1', template);
    const records = useModuleStore.getState().onboarding;
    expect(records).toHaveLength(1);
    expect(records[0]?.tasks[0]?.done).toBe(false);
    expect(template.tasks[0]?.done).toBe(false);
  });

  it.each([
    ['tasks that are not a list', { id: 'onboarding-e9', employeeId: 'e9', tasks: 'broken' }],
    ['tasks without titles', { id: 'onboarding-e9', employeeId: 'e9', tasks: [{ id: 't1', done: false }] }],
    ['a record that is not an object', 'onboarding-e9'],
  ])('replaces a stored record with %s by the given checklist when a task is toggled', async (_name, stored) => {
    const { useModuleStore, defaultOnboardingTasks } = await freshStores();
    useModuleStore.getState().replaceList('onboarding', [stored, { id: 'onboarding-e9', employeeId: 'e9', tasks: 'x' }]);
    const template = {
      id: 'onboarding-e9', employeeId: 'e9', employeeName: 'Ada Lovelace', department: 'R&D', role: 'Analyst',
      joinedDate: '2026-03-02', avatarSeed: 'Ada', tasks: defaultOnboardingTasks.map((task) => ({ ...task })),
    };
    void useModuleStore.getState().toggleOnboardingTask('onboarding-e9', 't2', template);
    const records = useModuleStore.getState().onboarding;
    const changed = records.find((record) => Array.isArray(record.tasks) && record.tasks.length === 6);
    expect(changed?.tasks.map((task) => task.done)).toEqual([false, true, false, false, false, false]);
    expect(records).toHaveLength(2);
  });

  it('returns an asset to Available without its assignment', async () => {
    const { useModuleStore } = await freshStores();
    const store = useModuleStore.getState();
    void store.addAsset({
      name: 'Phone', category: 'Mobile', serialNumber: 'P', condition: 'Good', status: 'Available', purchasePrice: 10,
      warrantyExpiry: '2027-01-01',
    });
    const id = useModuleStore.getState().assets[0]?.id ?? '';
    void useModuleStore.getState().assignAsset(id, 'e1', 'Ada Lovelace');
    expect(useModuleStore.getState().assets[0]).toMatchObject({ status: 'Assigned', assignedTo: 'e1' });
    void useModuleStore.getState().updateAssetStatus(id, 'Available');
    const asset = useModuleStore.getState().assets[0];
    expect(asset?.status).toBe('Available');
    expect(asset).not.toHaveProperty('assignedTo');
    expect(asset).not.toHaveProperty('assignedEmployeeName');
    expect(asset).not.toHaveProperty('assignedDate');
  });

  it('gives a new record an id no record of the list has, even when the clock reads an existing one', async () => {
    const { useModuleStore } = await freshStores();
    const now = Date.now() + 60_000;
    vi.spyOn(Date, 'now').mockReturnValue(now);
    useModuleStore.getState().replaceList('expenses', [{ ...expense, id: `exp-${now}` }, { ...expense, id: `exp-${now + 1}` }]);
    const claim = {
      employeeId: 'e1', employeeName: 'Ada', department: 'R&D', category: 'Meals', merchant: 'Cafe', date: '2026-03-02',
      amount: 12.5, currency: 'LKR', notes: '', status: 'Pending', receiptName: 'cafe_receipt.pdf',
    } as const;
    void useModuleStore.getState().addExpense(claim);
    void useModuleStore.getState().addExpense(claim);
    vi.restoreAllMocks();
    const ids = useModuleStore.getState().expenses.map((item) => item.id);
    expect(ids).toEqual([`exp-${now + 3}`, `exp-${now + 2}`, `exp-${now}`, `exp-${now + 1}`]);
  });

  it('approves an expense with the approver', async () => {
    const { useModuleStore } = await freshStores();
    useModuleStore.getState().replaceList('expenses', [expense]);
    void useModuleStore.getState().approveExpense(expense.id, 'Ada');
    expect(useModuleStore.getState().expenses[0]).toMatchObject({ status: 'Approved', approvedBy: 'Ada' });
  });
});

describe('system notifications', () => {
  it('keeps the 30 newest: the 31st drops the oldest', async () => {
    const { useNotificationStore } = await freshStores();
    for (let i = 1; i <= 31; i += 1) {
      useNotificationStore.getState().addNotification({ title: `Letter ${i}`, message: 'Issued' });
    }
    const list = useNotificationStore.getState().notifications;
    expect(list).toHaveLength(30);
    expect(list[0]?.title).toBe('Letter 31');
    expect(list.at(-1)?.title).toBe('Letter 2');
    expect(list[0]?.id).toMatch(/^notif-\d+-[0-9a-z]{4}$/);
    expect(JSON.parse(window.localStorage.getItem('nuvelo_system_notifications') ?? '[]')).toHaveLength(30);
  });

  it('clears the list and its key', async () => {
    const { useNotificationStore } = await freshStores();
    useNotificationStore.getState().addNotification({ title: 'A', message: 'B' });
    useNotificationStore.getState().clearNotifications();
    expect(useNotificationStore.getState().notifications).toEqual([]);
    expect(window.localStorage.getItem('nuvelo_system_notifications')).toBeNull();
  });
});

describe('reading stored records for display', () => {
  it('keeps only records with a text id', () => {
    const list = [null, 'x', 3, [], { id: 7 }, { name: 'no id' }, { id: 'exp-1' }];
    expect(readableRecords(list)).toEqual([{ id: 'exp-1' }]);
  });

  it.each([
    [{ amount: 12.5 }, 12.5],
    [{ amount: '1500' }, 1500],
    [{ amount: 'abc' }, 0],
    [{ amount: null }, 0],
    [{ amount: Number.POSITIVE_INFINITY }, 0],
    [{}, 0],
  ])('reads the number of %j as %d', (record, expected) => {
    expect(recordNumber(record, 'amount')).toBe(expected);
  });

  it('reads text members and falls back for anything else', () => {
    expect([recordText({ a: 'x' }, 'a'), recordText({ a: 4 }, 'a'), recordText({}, 'a', 'LKR')]).toEqual(['x', '', 'LKR']);
  });
});
