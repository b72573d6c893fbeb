/*
 * What a settings tab gets from the settings screen. The screen owns the working state (values
 * edited outside plain form fields: images, switches, the leave-type and holiday lists) and the
 * one common save, which always sends the whole current settings record with the form's fields
 * and the working state laid over it: a field left out would reset to its default.
 *
 * Tabs of other areas (payroll rules, leave types, holidays, the help tabs) are built in their
 * own folders against this contract and shown by the settings screen.
 */
import { createContext, type ReactNode, useContext } from 'react';
import type { z } from 'zod';
import { SubmitButton } from '../../core/components/SubmitButton';
import type { holidayRecord, leaveTypeRecord } from '../../core/request/records';
import type { Snapshot } from '../../core/snapshot';

export type LeaveTypeRecord = z.output<typeof leaveTypeRecord>;
export type HolidayRecord = z.output<typeof holidayRecord>;

export interface SettingsWorkingState {
  companyLogo: string;
  companySignature: string;
  companySeal: string;
  /** Default break minutes of the working-hours tab. */
  breakMinutes: number;
  autoClockOut: boolean;
  requireNicOnboarding: boolean;
  requireEmergencyContact: boolean;
  requireBankOnboarding: boolean;
  leaveTypes: LeaveTypeRecord[];
  holidays: HolidayRecord[];
}

export interface SettingsTabApi {
  data: Snapshot;
  working: SettingsWorkingState;
  /** Changes members of the working state; edited members are no longer re-copied from new snapshots. */
  onWorkingChange(change: Partial<SettingsWorkingState>): void;
  /** True while a save of the screen runs: every save button shows its spinner and is disabled. */
  busy: boolean;
  /**
   * The common save with the fields of `form` (when given) and the working state; shows
   * `successText` (default "Workspace preferences updated successfully") once the service
   * accepted. Resolves whether it did.
   */
  save(form?: HTMLFormElement, successText?: string): Promise<boolean>;
}

export const SettingsTabContext = createContext<SettingsTabApi | null>(null);

/** The settings screen's working state and save; only inside a tab of the settings screen. */
export function useSettingsTab(): SettingsTabApi {
  const api = useContext(SettingsTabContext);
  if (!api) throw new Error('useSettingsTab is used outside the settings screen');
  return api;
}

export interface SettingsSaveFormProps {
  submitLabel: string;
  successText?: string;
  className?: string;
  children: ReactNode;
}

/** A tab's form whose submit button runs the common save with the form's fields. */
export function SettingsSaveForm({ submitLabel, successText, className, children }: SettingsSaveFormProps) {
  const { busy, save } = useSettingsTab();
  return (
    <form
      className={className}
      onSubmit={(event) => {
        event.preventDefault();
        void save(event.currentTarget, successText);
      }}
    >
      {children}
      <div className="settings-save-row">
        <SubmitButton busy={busy}>{submitLabel}</SubmitButton>
      </div>
    </form>
  );
}
