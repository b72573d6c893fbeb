import { beforeEach, describe, expect, it } from 'vitest';
import { lockedSeconds, lockoutLength, readLockout, recordFailure, recordSuccess } from './lockout';

beforeEach(() => window.localStorage.clear());

describe('the kiosk lockout', () => {
  it.each([
    [1, 30],
    [2, 60],
    [3, 120],
    [5, 480],
    [6, 900],
    [9, 900],
  ])('lockout %s lasts %s s', (n, seconds) => {
    expect(lockoutLength(n)).toBe(seconds * 1000);
  });

  it('locks on every fifth failure in a row, longer each time, until a success', () => {
    const now = 1_000_000;
    expect([1, 2, 3, 4].map(() => recordFailure(now))).toEqual([0, 0, 0, 0]);
    expect(recordFailure(now)).toBe(30);
    expect(lockedSeconds(now + 1)).toBe(30);
    expect(lockedSeconds(now + 30_000)).toBe(0);
    const later = now + 31_000;
    for (let i = 0; i < 4; i += 1) recordFailure(later);
    expect(recordFailure(later)).toBe(60);
    recordSuccess();
    expect(readLockout()).toEqual({ failures: 0, lockouts: 0, lockedUntil: 0 });
    for (let i = 0; i < 4; i += 1) recordFailure(later);
    expect(recordFailure(later)).toBe(30);
  });

  it('reads the count another window or an earlier page stored', () => {
    window.localStorage.setItem('nuvelo_kiosk_unlock_failures', JSON.stringify({ failures: 3, lockouts: 1, lockedUntil: 0 }));
    expect(recordFailure(5)).toBe(0);
    expect(recordFailure(5)).toBe(60);
    window.localStorage.setItem('nuvelo_kiosk_unlock_failures', '{broken');
    expect(readLockout().failures).toBe(0);
  });
});
