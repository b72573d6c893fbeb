import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeHost, fail, ok } from './testing/fakeHost';
import { useWorkspaceStore } from './workspaceStore';

const snapshot = { user: { id: 'u1', name: 'Ada', email: 'a@b.co', role: 'Administrator', isPrimary: true } };

beforeEach(() => {
  vi.useFakeTimers();
  useWorkspaceStore.setState({ data: null, toast: null });
});
afterEach(() => {
  vi.useRealTimers();
});

describe('toast', () => {
  it('clears a toast after five seconds', () => {
    useWorkspaceStore.getState().notify('Saved');
    expect(useWorkspaceStore.getState().toast).toEqual({ text: 'Saved', error: false });
    vi.advanceTimersByTime(4_999);
    expect(useWorkspaceStore.getState().toast).not.toBeNull();
    vi.advanceTimersByTime(1);
    expect(useWorkspaceStore.getState().toast).toBeNull();
  });

  it('gives a newer toast a full five seconds of its own', () => {
    const { notify } = useWorkspaceStore.getState();
    notify('First');
    vi.advanceTimersByTime(4_000);
    notify('Second', true);
    vi.advanceTimersByTime(4_000);
    expect(useWorkspaceStore.getState().toast).toEqual({ text: 'Second', error: true });
    vi.advanceTimersByTime(1_000);
    expect(useWorkspaceStore.getState().toast).toBeNull();
  });
});

describe('mutate', () => {
  it('adopts the returned snapshot', async () => {
    installFakeHost(() => ok(snapshot));
    await expect(useWorkspaceStore.getState().mutate('archiveEmployee', { id: 'e1' })).resolves.toBe(true);
    expect(useWorkspaceStore.getState().data).toEqual(snapshot);
    expect(useWorkspaceStore.getState().toast).toBeNull();
  });

  it.each([
    ['a service refusal', () => fail('Your role does not have permission for this action'), 'Your role does not have permission for this action'],
    ['a host failure that is not an error', () => Promise.reject('boom'), 'Something went wrong'],
  ])('shows %s as an error toast and keeps the data', async (_name, respond, text) => {
    useWorkspaceStore.setState({ data: null });
    installFakeHost(respond);
    await expect(useWorkspaceStore.getState().mutate('archiveEmployee', { id: 'e1' })).resolves.toBe(false);
    expect(useWorkspaceStore.getState().toast).toEqual({ text, error: true });
    expect(useWorkspaceStore.getState().data).toBeNull();
  });

  it('shows a validation failure without sending', async () => {
    const sent = installFakeHost(() => ok(snapshot));
    await useWorkspaceStore.getState().mutate('archiveEmployee', { id: '  ' });
    expect(sent).toEqual([]);
    expect(useWorkspaceStore.getState().toast?.text).toContain('"path"');
  });

  it('keeps the reply that arrives last when two mutations overlap', async () => {
    let release: (() => void) | undefined;
    installFakeHost((_method, payload) => {
      const id = (payload as { id: string }).id;
      if (id === 'slow') return new Promise((resolve) => (release = () => resolve(ok({ ...snapshot, demo: 'slow' }))));
      return ok({ ...snapshot, demo: 'fast' });
    });
    const slow = useWorkspaceStore.getState().mutate('archiveEmployee', { id: 'slow' });
    await useWorkspaceStore.getState().mutate('archiveEmployee', { id: 'fast' });
    release?.();
    await slow;
    expect(useWorkspaceStore.getState().data).toMatchObject({ demo: 'slow' });
  });
});
