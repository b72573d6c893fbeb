import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { lockMinutes, startInactivityLock } from './inactivityLock';

describe('the inactivity lock', () => {
  let stop: () => void = () => undefined;
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => {
    stop();
    vi.useRealTimers();
  });

  function start(minutes: number, paused = () => false) {
    const onLock = vi.fn();
    stop = startInactivityLock({ minutes: () => minutes, paused, onLock });
    return onLock;
  }

  it('signs out once the minutes pass without input', () => {
    const onLock = start(5);
    vi.advanceTimersByTime(4 * 60_000);
    expect(onLock).not.toHaveBeenCalled();
    vi.advanceTimersByTime(60_000);
    expect(onLock).toHaveBeenCalledWith(5);
  });

  it.each(['keydown', 'pointerdown', 'pointermove', 'wheel'])('starts counting again on %s', (event) => {
    const onLock = start(5);
    for (let minute = 0; minute < 10; minute += 1) {
      vi.advanceTimersByTime(60_000);
      window.dispatchEvent(new Event(event));
    }
    expect(onLock).not.toHaveBeenCalled();
  });

  it('never locks with 0 minutes', () => {
    const onLock = start(0);
    vi.advanceTimersByTime(120 * 60_000);
    expect(onLock).not.toHaveBeenCalled();
  });

  it('does not act or count while paused (the kiosk over the window)', () => {
    let paused = true;
    const onLock = start(5, () => paused);
    vi.advanceTimersByTime(30 * 60_000);
    expect(onLock).not.toHaveBeenCalled();
    paused = false;
    vi.advanceTimersByTime(4 * 60_000);
    expect(onLock).not.toHaveBeenCalled();
    vi.advanceTimersByTime(60_000);
    expect(onLock).toHaveBeenCalledTimes(1);
  });

  it('reads 15 minutes when the setting is absent', () => {
    expect(lockMinutes({})).toBe(15);
    expect(lockMinutes({ inactivityLockMinutes: 0 })).toBe(0);
  });
});
