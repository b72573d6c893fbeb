import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Envelope } from '../host';
import { installFakeHost, ok } from '../testing/fakeHost';
import { makeSnapshot } from '../testing/snapshot';
import { useWorkspaceStore } from '../workspaceStore';
import { followWorkspaceChanges, refreshGapMs, resetRefreshClock } from './refreshWorkspace';

let stop: () => void = () => undefined;
let answers: ((envelope: Envelope) => void)[] = [];
let sent: { method: string }[] = [];

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date', 'setInterval', 'clearInterval', 'setTimeout', 'clearTimeout'] });
  vi.setSystemTime(Date.UTC(2026, 2, 2, 10, 0));
  resetRefreshClock();
  answers = [];
  sent = installFakeHost(() => new Promise<Envelope>((answer) => answers.push(answer)));
  useWorkspaceStore.setState({ data: makeSnapshot(), backupView: false });
  stop = followWorkspaceChanges();
});
afterEach(() => {
  stop();
  vi.useRealTimers();
});

const focus = () => window.dispatchEvent(new Event('focus'));
const flush = () => vi.advanceTimersByTimeAsync(0);

describe('following the workspace', () => {
  it('asks again on focus at most once a minute and never twice at once', async () => {
    focus();
    focus();
    expect(sent.map((request) => request.method)).toEqual(['snapshot']);
    const fresh = { ...makeSnapshot(), today: '2026-03-03' };
    answers[0]?.(ok(fresh));
    await flush();
    expect(useWorkspaceStore.getState().data).toEqual(fresh);

    focus();
    expect(sent).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(refreshGapMs);
    focus();
    expect(sent).toHaveLength(2);
  });

  it('never replaces data that changed while the snapshot was on its way', async () => {
    focus();
    const newer = { ...makeSnapshot(), today: '2026-03-09' };
    useWorkspaceStore.getState().setData(newer);
    answers[0]?.(ok(makeSnapshot()));
    await flush();
    expect(useWorkspaceStore.getState().data).toBe(newer);
  });

  it('stays silent on failure and does nothing while a JSON backup shows or nobody is signed in', async () => {
    focus();
    answers[0]?.({ ok: false, error: 'Your session has expired. Please sign in again.' });
    await flush();
    expect(useWorkspaceStore.getState().toast).toBeNull();

    await vi.advanceTimersByTimeAsync(refreshGapMs);
    useWorkspaceStore.getState().showBackupView(makeSnapshot());
    focus();
    useWorkspaceStore.setState({ data: null, backupView: false });
    focus();
    expect(sent).toHaveLength(1);
  });

  it("asks when the organization's date changes, even within the minute", async () => {
    focus();
    answers[0]?.(ok(makeSnapshot()));
    await flush();
    // 18:29 UTC is 23:59 in Colombo; the next check falls after midnight there.
    vi.setSystemTime(Date.UTC(2026, 2, 2, 18, 29, 0));
    await vi.advanceTimersByTimeAsync(30_000);
    expect(sent).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(30_000);
    expect(sent).toHaveLength(2);
  });
});
