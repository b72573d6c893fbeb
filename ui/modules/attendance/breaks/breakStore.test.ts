import { beforeEach, describe, expect, it, vi } from 'vitest';
import { sessionsKey } from './breakStore';

const start = Date.parse('2026-03-02T12:00:00Z');
const policy = { defaultBreak: 60, autoApply: true };

async function freshStore() {
  vi.resetModules();
  return (await import('./breakStore')).useBreakStore;
}

beforeEach(() => window.localStorage.clear());

describe('break days', () => {
  it('starts and ends breaks, counting a 20-second break as one minute', async () => {
    const store = await freshStore();
    const started = store.getState().startBreak('e1', '2026-03-02', 'Break', start);
    expect(started).toMatchObject({ action: 'started', addedMinutes: 0, totalBreakMinutes: 0 });
    // A second start leaves the running break alone.
    expect(store.getState().startBreak('e1', '2026-03-02', 'Lunch', start + 5000)).toMatchObject({ type: 'Break', timestamp: started.timestamp });
    const ended = store.getState().endBreak('e1', '2026-03-02', start + 20_000);
    expect(ended).toMatchObject({ action: 'ended', addedMinutes: 1, totalBreakMinutes: 1 });
    expect(store.getState().toggleBreak('e1', '2026-03-02', 'Break', start + 60_000).action).toBe('started');
    expect(store.getState().toggleBreak('e1', '2026-03-02', 'Break', start + 31 * 60_000)).toMatchObject({ addedMinutes: 30, totalBreakMinutes: 31 });
    expect(store.getState().endBreak('e1', '2026-03-02', start)).toMatchObject({ addedMinutes: 0, totalBreakMinutes: 31 });
    expect(store.getState().day('e1', '2026-03-02').completedBreaks[0]?.id).toMatch(/^brk-\d+-[0-9a-z]{4}$/);
  });

  it('keeps a clock-out deduction as the day total only when it was chosen', async () => {
    const store = await freshStore();
    store.getState().startBreak('e1', '2026-03-02', 'Break', start);
    const automatic = store.getState().finalizeOnClockOut('e1', '2026-03-02', 5 * 3600, undefined, 0, policy, start + 15 * 60_000);
    expect(automatic).toBe(15);
    expect(store.getState().day('e1', '2026-03-02')).toMatchObject({ isOnBreak: false, manualOverrideMinutes: null });
    expect(store.getState().finalizeOnClockOut('e2', '2026-03-02', 3600, 90, 0, policy, start)).toBe(59);
    expect(store.getState().day('e2', '2026-03-02').manualOverrideMinutes).toBe(59);
  });

  it('clamps the default break and stores the preferences', async () => {
    const store = await freshStore();
    expect(store.getState()).toMatchObject({ defaultBreakMinutes: 60, autoApplyDefault: true });
    store.getState().setDefaultBreakMinutes(900);
    store.getState().setAutoApplyDefault(false);
    expect(window.localStorage.getItem('nuvelo_default_break_minutes')).toBe('480');
    expect(window.localStorage.getItem('nuvelo_auto_apply_break')).toBe('false');
    window.localStorage.setItem('nuvelo_default_break_minutes', 'lots');
    expect((await freshStore()).getState()).toMatchObject({ defaultBreakMinutes: 60, autoApplyDefault: false });
  });

  it('changes only its own day when the other window wrote meanwhile', async () => {
    const store = await freshStore();
    store.getState().setManualBreakTotal('e1', '2026-03-02', 45);
    // The kiosk window starts a break for someone else; this window has not heard of it yet.
    const other = JSON.parse(window.localStorage.getItem(sessionsKey) ?? '{}');
    other['2026-03-02::e9'] = { isOnBreak: true, activeBreakStart: new Date(start).toISOString(), activeBreakType: 'Break', completedBreaks: [], manualOverrideMinutes: null };
    window.localStorage.setItem(sessionsKey, JSON.stringify(other));
    store.getState().setManualBreakTotal('e2', '2026-03-02', 30);
    const stored = JSON.parse(window.localStorage.getItem(sessionsKey) ?? '{}');
    expect(Object.keys(stored).sort()).toEqual(['2026-03-02::e1', '2026-03-02::e2', '2026-03-02::e9']);
    expect(store.getState().day('e9', '2026-03-02').isOnBreak).toBe(true);
    store.getState().clearDayBreak('e1', '2026-03-02');
    expect(Object.keys(JSON.parse(window.localStorage.getItem(sessionsKey) ?? '{}'))).not.toContain('2026-03-02::e1');
  });

  it('follows the other window through storage events', async () => {
    const store = await freshStore();
    window.localStorage.setItem(sessionsKey, JSON.stringify({ '2026-03-02::e3': { isOnBreak: true, activeBreakStart: '2026-03-02T12:00:00Z', completedBreaks: [] } }));
    window.dispatchEvent(new StorageEvent('storage', { key: sessionsKey }));
    expect(store.getState().day('e3', '2026-03-02').isOnBreak).toBe(true);
  });
});
