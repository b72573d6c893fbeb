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
  toast: Toast | null;
  setData(data: Snapshot | null): void;
  notify(text: string, error?: boolean): void;
  dismissToast(): void;
  mutate<M extends MutationMethod & Method>(method: M, payload: RequestInput<M>): Promise<boolean>;
}

export const toastMilliseconds = 5_000;

// One auto-clear timer per window: a newer toast cancels the older one's timer.
let toastTimer: ReturnType<typeof setTimeout> | undefined;

export const useWorkspaceStore = create<WorkspaceState>()((set, get) => ({
  data: null,
  toast: null,
  setData: (data) => set({ data }),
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
    try {
      const snapshot = await hrRequest(method, payload);
      set({ data: snapshot as Snapshot });
      return true;
    } catch (failure) {
      get().notify(failure instanceof Error ? failure.message : 'Something went wrong', true);
      return false;
    }
  },
}));

export const workspaceStore = useWorkspaceStore;
