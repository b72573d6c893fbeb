import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { Envelope } from '../host';
import { installFakeHost, ok } from '../testing/fakeHost';
import { makeSnapshot } from '../testing/snapshot';

// A host whose saveStore replies the test releases one at a time, in any order it likes.
function deferredHost() {
  const replies: { key: string; data: string; answer(envelope: Envelope): void }[] = [];
  installFakeHost(
    (method, payload) =>
      new Promise<Envelope>((answer) => {
        const { key, data } = payload as { key: string; data: string };
        if (method === 'saveStore') replies.push({ key, data, answer });
        else answer(ok(null));
      }),
  );
  return replies;
}

async function fresh() {
  vi.resetModules();
  const workspace = await import('../workspaceStore');
  const modules = await import('./moduleStore');
  const profiles = await import('./profileStore');
  const restore = await import('./restore');
  const writer = await import('./storeWriter');
  await import('../session/followWorkspace').then(({ followWorkspace }) => followWorkspace());
  return { ...workspace, ...modules, ...profiles, ...restore, ...writer };
}

const claim = (merchant: string) => ({
  employeeId: 'e1', employeeName: 'Ada Lovelace', department: 'R&D', category: 'Meals', merchant, date: '2026-03-02',
  amount: 12.5, currency: 'LKR', notes: '', status: 'Pending' as const, receiptName: `${merchant}_receipt.pdf`,
});

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));
const merchants = (text: string) => (JSON.parse(text) as { merchant: string }[]).map((item) => item.merchant);

beforeEach(() => window.localStorage.clear());

describe('the write queue of client-kept records', () => {
  it('sends one write per key at a time and the next carries every change made meanwhile', async () => {
    const replies = deferredHost();
    const { useModuleStore } = await fresh();
    const first = useModuleStore.getState().addExpense(claim('Cafe'));
    const second = useModuleStore.getState().addExpense(claim('Taxi'));
    const third = useModuleStore.getState().addExpense(claim('Books'));
    expect(replies).toHaveLength(1);
    expect(merchants(replies[0]?.data ?? '[]')).toEqual(['Cafe']);

    replies[0]?.answer(ok(null));
    expect(await first).toBe(true);
    await settle();
    // The two waiting changes went together, as the newest state.
    expect(replies).toHaveLength(2);
    expect(merchants(replies[1]?.data ?? '[]')).toEqual(['Books', 'Taxi', 'Cafe']);
    replies[1]?.answer(ok(null));
    expect(await Promise.all([second, third])).toEqual([true, true]);
    expect(useModuleStore.getState().expenses).toHaveLength(3);
  });

  it('keeps each key in its own queue, whatever order their replies come in', async () => {
    const replies = deferredHost();
    const { useModuleStore, useWorkspaceStore } = await fresh();
    useWorkspaceStore.getState().setData({ ...makeSnapshot(), employees: [{ id: 'e1' } as never] });
    const expense = useModuleStore.getState().addExpense(claim('Cafe'));
    const asset = useModuleStore.getState().addAsset({
      name: 'Laptop', category: 'Laptops', serialNumber: 'S1', condition: 'Good', status: 'Available', purchasePrice: 900,
      warrantyExpiry: '2027-03-02',
    });
    expect(replies.map((reply) => reply.key)).toEqual(['expenses', 'assets']);
    replies[1]?.answer(ok(null));
    replies[0]?.answer(ok(null));
    expect(await Promise.all([expense, asset])).toEqual([true, true]);
  });

  it('does not let a snapshot built before a write undo it', async () => {
    const replies = deferredHost();
    const { useModuleStore, useWorkspaceStore } = await fresh();
    const before = JSON.stringify([{ ...claim('Old'), id: 'exp-1' }]);
    useWorkspaceStore.getState().setData({ ...makeSnapshot(), store: { expenses: before } });
    const saved = useModuleStore.getState().addExpense(claim('New'));

    // Another request's reply, built before the write arrived, still holds the old list.
    useWorkspaceStore.getState().setData({ ...makeSnapshot(), store: { expenses: before } });
    expect(useModuleStore.getState().expenses.map((item) => item.merchant)).toEqual(['New', 'Old']);

    replies[0]?.answer(ok(null));
    expect(await saved).toBe(true);
    const after = replies[0]?.data ?? '';
    useWorkspaceStore.getState().setData({ ...makeSnapshot(), store: { expenses: after } });
    expect(useModuleStore.getState().expenses.map((item) => item.merchant)).toEqual(['New', 'Old']);
  });

  it('rolls a refused change back to the accepted state, with the changes queued on it, and says why', async () => {
    const replies = deferredHost();
    const { useModuleStore, useWorkspaceStore } = await fresh();
    const accepted = JSON.stringify([{ ...claim('Cafe'), id: 'exp-1' }]);
    useWorkspaceStore.getState().setData({ ...makeSnapshot(), store: { expenses: accepted } });

    const approve = useModuleStore.getState().approveExpense('exp-1', 'Ada');
    const another = useModuleStore.getState().addExpense(claim('Taxi'));
    expect(useModuleStore.getState().expenses).toHaveLength(2);
    replies[0]?.answer({ ok: false, error: 'Your role does not have permission for this action' });

    expect(await Promise.all([approve, another])).toEqual([false, false]);
    expect(useModuleStore.getState().expenses).toEqual(JSON.parse(accepted));
    expect(window.localStorage.getItem('nuvelo_expenses')).toBe(accepted);
    expect(useWorkspaceStore.getState().toast).toEqual({ text: 'Your role does not have permission for this action', error: true });
    expect(replies).toHaveLength(1);
  });

  it('forgets the workspace at sign-out: lists and profiles emptied, late replies ignored', async () => {
    const replies = deferredHost();
    const { useModuleStore, useProfileStore, useWorkspaceStore } = await fresh();
    useWorkspaceStore.getState().setData({
      ...makeSnapshot(),
      employees: [{ id: 'e1' } as never],
      store: { employee_profiles: JSON.stringify({ e1: { gender: 'F' } }), onboarding: JSON.stringify([{ id: 'onboarding-e1', tasks: [] }]) },
    });
    const pending = useModuleStore.getState().addExpense(claim('Cafe'));
    const queued = useModuleStore.getState().addExpense(claim('Taxi'));

    useWorkspaceStore.getState().setData(null);
    expect(useModuleStore.getState().onboarding).toEqual([]);
    expect(useModuleStore.getState().expenses).toEqual([]);
    expect(useProfileStore.getState().profiles).toEqual({});
    expect(await queued).toBe(false);

    replies[0]?.answer({ ok: false, error: 'Your session has expired. Please sign in again.' });
    expect(await pending).toBe(false);
    expect(useModuleStore.getState().expenses).toEqual([]);
    expect(useWorkspaceStore.getState().toast).toBeNull();
    expect(replies).toHaveLength(1);
  });

  it('writes profiles only of employees of the open workspace', async () => {
    const replies = deferredHost();
    const { useProfileStore, useWorkspaceStore } = await fresh();
    useWorkspaceStore.getState().setData({
      ...makeSnapshot(),
      employees: [{ id: 'e1' } as never],
      store: { employee_profiles: JSON.stringify({ e1: { gender: 'F' }, ghost: { nationalId: 'OLD' } }) },
    });
    const saved = useProfileStore.getState().setProfile('e1', { nationalId: 'N1' });
    expect(JSON.parse(replies[0]?.data ?? '{}')).toEqual({ e1: { gender: 'F', nationalId: 'N1' } });
    replies[0]?.answer(ok(null));
    expect(await saved).toBe(true);
  });

  it('sends nothing while a JSON backup is shown', async () => {
    const replies = deferredHost();
    const { useModuleStore, useWorkspaceStore } = await fresh();
    useWorkspaceStore.getState().showBackupView(makeSnapshot());
    expect(await useModuleStore.getState().addExpense(claim('Cafe'))).toBe(false);
    expect(useModuleStore.getState().expenses).toEqual([]);
    expect(replies).toEqual([]);
    expect(useWorkspaceStore.getState().toast?.text).toBe('Return to the live workspace before making changes.');
    expect(await useWorkspaceStore.getState().mutate('archiveEmployee', { id: 'e1' })).toBe(false);
  });

  it('keeps changes on this device only outside the desktop host', async () => {
    delete window.nuveloHost;
    const { useModuleStore } = await fresh();
    expect(await useModuleStore.getState().addExpense(claim('Cafe'))).toBe(true);
    expect(merchants(window.localStorage.getItem('nuvelo_expenses') ?? '[]')).toEqual(['Cafe']);
  });

  it('leaves local storage alone for a store that keeps its own copy, also when refused', async () => {
    const replies = deferredHost();
    const { saveToWorkspaceStore } = await fresh();
    const first = saveToWorkspaceStore('attendance_photos', '{"a":1}', { localCopy: false });
    expect(replies[0]).toMatchObject({ key: 'attendance_photos', data: '{"a":1}' });
    replies[0]?.answer({ ok: false, error: 'Your role does not have permission for this action' });
    expect(await first).toBe(false);
    expect(window.localStorage.getItem('nuvelo_attendance_photos')).toBeNull();
  });
});
