import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { fail, installFakeHost, ok } from '../testing/fakeHost';
import { makeSnapshot } from '../testing/snapshot';
import { useWorkspaceStore } from '../workspaceStore';
import { resumeStoredSession, signIn, signOut, startKioskSession } from './session';

const now = new Date('2026-03-02T08:00:00Z').getTime();
const week = 604_800_000;

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(now);
  useWorkspaceStore.setState({ data: null, toast: null });
});
afterEach(() => vi.useRealTimers());

const stored = () => ({
  token: window.localStorage.getItem('nuvelo_session_token'),
  expiry: window.localStorage.getItem('nuvelo_session_expiry'),
});

describe('main window start', () => {
  it('removes an expired stored session without asking the service', async () => {
    window.localStorage.setItem('nuvelo_session_token', 'old');
    window.localStorage.setItem('nuvelo_session_expiry', String(now - 1));
    const sent = installFakeHost(() => ok(makeSnapshot()));
    await resumeStoredSession();
    expect(sent).toEqual([]);
    expect(stored()).toEqual({ token: null, expiry: null });
  });

  it('resumes a stored token without an expiry and renews the stored session', async () => {
    window.localStorage.setItem('nuvelo_session_token', 'kept');
    const sent = installFakeHost(() => ok(makeSnapshot({ token: 'kept' })));
    await resumeStoredSession();
    expect(sent).toEqual([{ method: 'resumeSession', payload: { token: 'kept' } }]);
    expect(useWorkspaceStore.getState().data?.user.name).toBe('Ada Lovelace');
    expect(stored()).toEqual({ token: 'kept', expiry: String(now + week) });
  });

  it('forgets the stored session when the service refuses it', async () => {
    window.localStorage.setItem('nuvelo_session_token', 'gone');
    window.localStorage.setItem('nuvelo_session_expiry', String(now + 1000));
    installFakeHost(() => fail('Session expired'));
    await resumeStoredSession();
    expect(stored()).toEqual({ token: null, expiry: null });
    expect(useWorkspaceStore.getState().data).toBeNull();
  });
});

describe('sign-in', () => {
  it('trims the address, remembers it when asked and stores the token', async () => {
    const sent = installFakeHost(() => ok(makeSnapshot()));
    await signIn('  ada@acme.lk ', 'secret', true);
    expect(sent[0]).toEqual({ method: 'login', payload: { email: 'ada@acme.lk', password: 'secret', remember: true } });
    expect(window.localStorage.getItem('nuvelo_remembered_email')).toBe('ada@acme.lk');
    expect(stored()).toEqual({ token: 'wvqxij_xpt_token', expiry: String(now + week) });
  });

  it('with the box cleared forgets the remembered address and a reply without token removes the stored one', async () => {
    window.localStorage.setItem('nuvelo_remembered_email', 'old@acme.lk');
    window.localStorage.setItem('nuvelo_session_token', 'old');
    window.localStorage.setItem('nuvelo_session_expiry', String(now + 5));
    installFakeHost(() => ok(makeSnapshot({ token: null })));
    await signIn('ada@acme.lk', 'secret', false);
    expect(window.localStorage.getItem('nuvelo_remembered_email')).toBeNull();
    expect(stored()).toEqual({ token: null, expiry: null });
  });

  it('stores nothing when the service refuses', async () => {
    installFakeHost(() => fail('Email or password is incorrect'));
    await expect(signIn('ada@acme.lk', 'wrong', true)).rejects.toThrow('Email or password is incorrect');
    expect(window.localStorage.getItem('nuvelo_remembered_email')).toBeNull();
    expect(useWorkspaceStore.getState().data).toBeNull();
  });
});

describe('sign-out', () => {
  it('sends the stored token, clears the keys and the workspace', async () => {
    window.localStorage.setItem('nuvelo_session_token', 'tok');
    useWorkspaceStore.setState({ data: makeSnapshot() });
    const sent = installFakeHost(() => ok(null));
    const done = vi.fn();
    await signOut(done);
    expect(sent).toEqual([{ method: 'logout', payload: { token: 'tok' } }]);
    expect(useWorkspaceStore.getState().data).toBeNull();
    expect(done).toHaveBeenCalledOnce();
  });

  it('on failure shows the error as a toast and keeps the workspace, the keys already gone', async () => {
    window.localStorage.setItem('nuvelo_session_token', 'tok');
    useWorkspaceStore.setState({ data: makeSnapshot() });
    const sent = installFakeHost(() => fail('The workspace is unavailable. Reopen the application.'));
    await signOut(vi.fn());
    expect(useWorkspaceStore.getState().toast).toEqual({
      text: 'Error: The workspace is unavailable. Reopen the application.',
      error: true,
    });
    expect(useWorkspaceStore.getState().data).not.toBeNull();
    expect(stored().token).toBeNull();
    expect(sent[0]?.payload).toEqual({ token: 'tok' });
  });

  it('leaves the token out when none is stored', async () => {
    const sent = installFakeHost(() => ok(null));
    await signOut(vi.fn());
    expect(sent).toEqual([{ method: 'logout', payload: {} }]);
  });
});

describe('kiosk window start', () => {
  it('uses the current session, else resumes the stored token without touching the keys', async () => {
    window.localStorage.setItem('nuvelo_session_token', 'tok');
    window.localStorage.setItem('nuvelo_session_expiry', '1');
    const sent = installFakeHost((method) => (method === 'snapshot' ? fail('Your session has expired. Please sign in again.') : ok(makeSnapshot())), 'kiosk');
    await startKioskSession();
    expect(sent.map((request) => request.method)).toEqual(['snapshot', 'resumeSession']);
    expect(useWorkspaceStore.getState().data).not.toBeNull();
    expect(stored()).toEqual({ token: 'tok', expiry: '1' });
  });
});
