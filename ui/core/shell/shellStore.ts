import { create } from 'zustand';

/** Overlays of the application shell, opened by buttons and keyboard shortcuts. */
export interface ShellState {
  searchOpen: boolean;
  shortcutsOpen: boolean;
  newEmployeeOpen: boolean;
  tourOpen: boolean;
  /** "Reset My Password" from the sidebar profile, for every role. */
  passwordOpen: boolean;
  set(change: Partial<Omit<ShellState, 'set'>>): void;
}

export const useShellStore = create<ShellState>()((set) => ({
  searchOpen: false,
  shortcutsOpen: false,
  newEmployeeOpen: false,
  tourOpen: false,
  passwordOpen: false,
  set: (change) => set(change),
}));
