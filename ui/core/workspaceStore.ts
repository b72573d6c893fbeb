import { create } from 'zustand';
import { hrRequest } from './request/hrRequest';
import type { Method, RequestInput } from './request/schemas';
import type { Snapshot } from './snapshot';

export interface Toast {
  text: string;
  error: boolean;
}

/** Methods that answer with the whole snapshot and are sent through `mutate`. */
export type MutationMethod =
  | 'saveEmployee'
  | 'archiveEmployee'
  | 'attendance'
  | 'requestLeave'
  | 'reviewLeave'
  | 'saveShift'
  | 'settings'
  | 'payroll'
  | 'lockPayroll'
  | 'createUser'
  | 'updateUser'
  | 'deleteUser'
  | 'changeOwnPassword';

export interface WorkspaceState {
  data: Snapshot | null;
  /**
   * True while `data` shows a portable JSON backup laid over the live workspace: nothing of it
   * is in the database, so no change may be sent until the live workspace is back.
   */
  backupView: boolean;
  toast: Toast | null;
  /** Replaces `data` with a live snapshot (null signs the window out) and ends a backup view. */
  setData(data: Snapshot | null): void;
  /** Shows a JSON backup's view; writes are refused until `setData` brings the live workspace. */
  showBackupView(view: Snapshot): void;
  notify(text: string, error?: boolean): void;
  dismissToast(): void;
  mutate<M extends MutationMethod & Method>(method: M, payload: RequestInput<M>): Promise<boolean>;
}

export const toastMilliseconds = 5_000;
export const backupViewRefusal = 'Return to the live workspace before making changes.';

// One auto-clear timer per window: a newer toast cancels the older one's timer.
let toastTimer: ReturnType<typeof setTimeout> | undefined;

export const useWorkspaceStore = create<WorkspaceState>()((set, get) => ({
  data: null,
  backupView: false,
  toast: null,
  setData: (data) => set({ data, backupView: false }),
  showBackupView: (view) => set({ data: view, backupView: true }),
  notify: (text, error = false) => {
    if (toastTimer !== undefined) clearTimeout(toastTimer);
    set({ toast: { text, error } });
    toastTimer = setTimeout(() => {
      toastTimer = undefined;
      set({ toast: null });
    }, toastMilliseconds);
  },
  dismissToast: () => {
    if (toastTimer !== undefined) clearTimeout(toastTimer);
    toastTimer = undefined;
    set({ toast: null });
  },
  mutate: async (method, payload) => {
    if (refusedInBackupView()) return false;
    try {
      const snapshot = await hrRequest(method, payload);
      set({ data: snapshot as Snapshot, backupView: false });
      return true;
    } catch (failure) {
      get().notify(failure instanceof Error ? failure.message : 'Something went wrong', true);
      return false;
    }
  },
}));

/**
 * True (with the error toast shown) when a change must not be sent because a JSON backup's view
 * is showing. Every writer of the workspace asks this first.
 */
export function refusedInBackupView(): boolean {
  const state = useWorkspaceStore.getState();
  if (!state.backupView) return false;
  state.notify(backupViewRefusal, true);
  return true;
}

export const workspaceStore = useWorkspaceStore;
