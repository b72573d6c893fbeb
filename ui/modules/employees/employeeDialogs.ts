import { create } from 'zustand';

/** The one dialog of the employee screens open at a time. */
export type EmployeeDialog =
  | { kind: 'profile'; employeeId: string }
  | { kind: 'edit'; employeeId: string }
  | { kind: 'badge'; employeeId: string }
  | { kind: 'letter'; employeeId: string | null }
  | { kind: 'entitlements'; employeeId: string }
  | { kind: 'import' }
  | { kind: 'badgeSheet' };

export interface EmployeeDialogState {
  dialog: EmployeeDialog | null;
  open(dialog: EmployeeDialog): void;
  close(): void;
}

export const useEmployeeDialogs = create<EmployeeDialogState>()((set) => ({
  dialog: null,
  open: (dialog) => set({ dialog }),
  close: () => set({ dialog: null }),
}));
