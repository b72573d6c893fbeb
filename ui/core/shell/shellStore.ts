import { create } from 'zustand';
import { useWorkspaceStore } from '../workspaceStore';

/** Overlays of the application shell, opened by buttons and keyboard shortcuts. */
export interface ShellState {
  searchOpen: boolean;
  shortcutsOpen: boolean;
  newEmployeeOpen: boolean;
  tourOpen: boolean;
  /** Set with `tourOpen` when the guided tour must begin at its first step instead of resuming. */
  tourFromStart: boolean;
  /** "Reset My Password" from the sidebar profile, for every role. */
  passwordOpen: boolean;
  set(change: Partial<Omit<ShellState, 'set'>>): void;
}

const closed = {
  searchOpen: false,
  shortcutsOpen: false,
  newEmployeeOpen: false,
  tourOpen: false,
  tourFromStart: false,
  passwordOpen: false,
} as const;

export const useShellStore = create<ShellState>()((set) => ({
  ...closed,
  set: (change) => set(change),
}));

// Nothing a signed-out user opened waits for the next sign-in.
useWorkspaceStore.subscribe((state, previous) => {
  if (previous.data && !state.data) useShellStore.getState().set(closed);
});
