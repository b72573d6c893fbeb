/*
 * Writes of the client-kept records (expenses, assets, onboarding, extended profiles, audit
 * photos) to the service's workspace store.
 *
 * Design notes. Each key is one JSON text that the service stores as a whole, so the order of
 * writes matters and a late reply must never win over a newer text:
 *
 *   - Per key at most one `saveStore` is in flight. Changes made meanwhile only replace the
 *     key's latest text; when the reply arrives, the latest text (if it moved on) goes next. Two
 *     quick changes therefore cost at most two sends and the second always carries both.
 *   - A caller's promise resolves true once a send that includes its change was accepted, and
 *     false when it was refused; screens show their success toast only on true.
 *   - A refusal rolls the key back to its last acknowledged text (the owning store re-reads it)
 *     and shows the service's text once as an error toast. Queued changes built on top of the
 *     refused one are dropped with it: they would not be what the user saw confirmed.
 *   - While a key has a write that is not yet acknowledged, the snapshot restore leaves the key
 *     alone (`isPending`): a snapshot built before the write reached the service would otherwise
 *     undo it on screen.
 *   - When the window signs out or switches workspace (`resetStoreWriter`), everything queued is
 *     dropped and replies still on their way are ignored, so nothing of one workspace is written
 *     into another.
 *
 * Local storage gets every change at once (`nuvelo_` + key), as before: the other window and the
 * next page start read it.
 */
import { desktopHost } from '../host';
import { removeKey, writeText } from '../storage';
import { refusedInBackupView, useWorkspaceStore } from '../workspaceStore';

type Waiter = (accepted: boolean) => void;

interface KeyState {
  /** The text the service last accepted or sent back in a snapshot; undefined when none. */
  acknowledged: string | undefined;
  /** The newest text of the key; differs from what is in flight while changes wait. */
  latest: string | undefined;
  inFlight: boolean;
  /** Callers whose change is in `latest` but not yet sent. */
  waiting: Waiter[];
  /** Whether local storage keeps a copy under `nuvelo_` + key. */
  localCopy: boolean;
}

/** Called with the last acknowledged text after a refusal (undefined: the key holds nothing). */
export type RollBack = (acknowledged: string | undefined) => void;

const keys = new Map<string, KeyState>();
const rollBacks = new Map<string, RollBack>();
let generation = 0;

function stateOf(key: string): KeyState {
  let state = keys.get(key);
  if (!state) {
    state = { acknowledged: undefined, latest: undefined, inFlight: false, waiting: [], localCopy: true };
    keys.set(key, state);
  }
  return state;
}

/** Registers how the store owning `key` returns to an acknowledged text after a refusal. */
export function onStoreRollBack(key: string, rollBack: RollBack): void {
  rollBacks.set(key, rollBack);
}

/** True while `key` has a change the service has not acknowledged yet. */
export function isStorePending(key: string): boolean {
  const state = keys.get(key);
  return state !== undefined && (state.inFlight || state.waiting.length > 0);
}

/** Records the text a live snapshot carried for a key without pending writes. */
export function acknowledgeStoreText(key: string, text: string | undefined): void {
  const state = stateOf(key);
  if (state.inFlight || state.waiting.length > 0) return;
  state.acknowledged = text;
  state.latest = text;
}

export interface StoreWriteOptions {
  /**
   * False when the owning store keeps its own local copy under another key (the audit photos),
   * so the same large text is not kept twice in the device's limited local storage.
   */
  localCopy?: boolean;
}

/**
 * Queues `text` as the new content of `key` (local storage is written at once). Resolves true
 * when the service accepted it (or a later text that includes it), false when it was refused
 * or not sent; never rejects. Outside the desktop host only local storage is written.
 */
export function saveToWorkspaceStore(key: string, text: string, { localCopy = true }: StoreWriteOptions = {}): Promise<boolean> {
  if (localCopy) writeText(`nuvelo_${key}`, text);
  if (!desktopHost()) return Promise.resolve(true);
  const state = stateOf(key);
  state.localCopy = localCopy;
  state.latest = text;
  const accepted = new Promise<boolean>((resolve) => state.waiting.push(resolve));
  if (!state.inFlight) send(key, state);
  return accepted;
}

/**
 * Checks, before a store changes anything in memory, that a write may be made now; shows why
 * not when it may not.
 */
export function mayWriteStore(): boolean {
  return !refusedInBackupView();
}

function send(key: string, state: KeyState): void {
  const host = desktopHost();
  const text = state.latest;
  const waiters = state.waiting.splice(0);
  if (!host || text === undefined) {
    waiters.forEach((done) => done(false));
    return;
  }
  const sentIn = generation;
  state.inFlight = true;
  const settle = (error: string | null) => {
    if (sentIn !== generation) {
      waiters.forEach((done) => done(false));
      return;
    }
    state.inFlight = false;
    if (error === null) {
      state.acknowledged = text;
      waiters.forEach((done) => done(true));
      if (state.waiting.length > 0) send(key, state);
      return;
    }
    const dropped = state.waiting.splice(0);
    state.latest = state.acknowledged;
    // A store with its own local copy (localCopy false) keeps that copy as it is.
    if (state.localCopy) {
      if (state.acknowledged === undefined) removeKey(`nuvelo_${key}`);
      else writeText(`nuvelo_${key}`, state.acknowledged);
    }
    rollBacks.get(key)?.(state.acknowledged);
    useWorkspaceStore.getState().notify(error, true);
    [...waiters, ...dropped].forEach((done) => done(false));
  };
  let request: Promise<{ ok: boolean; error?: string }>;
  try {
    request = host.request('saveStore', { key, data: text });
  } catch (failure) {
    request = Promise.reject(failure);
  }
  request.then(
    (reply) => settle(reply.ok ? null : (reply.error ?? 'Something went wrong')),
    (failure: unknown) => settle(failure instanceof Error ? failure.message : 'Something went wrong'),
  );
}

/**
 * Forgets every key's state: the window signed out or another workspace opened. Writes still
 * queued are dropped (their callers get false) and replies on their way are ignored.
 */
export function resetStoreWriter(): void {
  generation += 1;
  const waiters = [...keys.values()].flatMap((state) => state.waiting);
  keys.clear();
  waiters.forEach((done) => done(false));
}
