/*
 * Failed unlock and PIN attempts at the kiosk, counted in local storage so that both dialogs,
 * both windows and a reload share one count. Every fifth failure in a row locks both dialogs: 30
 * seconds the first time, doubling each time after, at most 15 minutes; a success starts over.
 */
import { isRecord, readJson, writeText } from '../../core/storage';

export const lockoutKey = 'nuvelo_kiosk_unlock_failures';
export const failuresPerLockout = 5;
export const firstLockoutMs = 30_000;
export const longestLockoutMs = 900_000;

export interface LockoutState {
  /** Failures since the last success or the last lockout. */
  failures: number;
  /** Lockouts since the last success. */
  lockouts: number;
  lockedUntil: number;
}

const fresh: LockoutState = { failures: 0, lockouts: 0, lockedUntil: 0 };

function count(value: unknown): number {
  return typeof value === 'number' && Number.isFinite(value) && value >= 0 ? Math.floor(value) : 0;
}

export function readLockout(): LockoutState {
  const stored = readJson(lockoutKey);
  if (!isRecord(stored)) return { ...fresh };
  return { failures: count(stored.failures), lockouts: count(stored.lockouts), lockedUntil: count(stored.lockedUntil) };
}

function store(state: LockoutState): void {
  writeText(lockoutKey, JSON.stringify(state));
}

/** Length of the `n`-th lockout (1-based) since the last success. */
export function lockoutLength(n: number): number {
  return Math.min(longestLockoutMs, firstLockoutMs * 2 ** Math.max(0, n - 1));
}

/** Whole seconds left of a running lockout, 0 when none runs. */
export function lockedSeconds(now = Date.now()): number {
  const { lockedUntil } = readLockout();
  return lockedUntil > now ? Math.ceil((lockedUntil - now) / 1000) : 0;
}

export function lockedMessage(seconds: number): string {
  return `Too many failed unlock attempts. Try again in ${seconds}s.`;
}

/** Counts a failure; returns the seconds of the lockout it starts, or 0. */
export function recordFailure(now = Date.now()): number {
  const state = readLockout();
  const failures = state.failures + 1;
  if (failures < failuresPerLockout) {
    store({ ...state, failures });
    return 0;
  }
  const lockouts = state.lockouts + 1;
  const length = lockoutLength(lockouts);
  store({ failures: 0, lockouts, lockedUntil: now + length });
  return length / 1000;
}

export function newLockoutMessage(seconds: number): string {
  return `Too many failed unlock attempts. Locked for ${seconds} seconds.`;
}

export function recordSuccess(): void {
  store({ ...fresh });
}
