/*
 * What a settings tab gets from the settings screen. The screen owns the working state (values
 * edited outside plain form fields: images, switches, the leave-type and holiday lists) and the
 * one common save, which always sends the whole current settings record with the form's fields
 * and the working state laid over it: a field left out would reset to its default.
 *
 * Tabs of other areas (payroll rules, leave types, holidays, the help tabs) are built in their
 * own folders against this contract and shown by the settings screen.
 */
import { createContext, type ReactNode, useCallback, useContext, useEffect, useMemo, useRef, useState } from 'react';
import type { z } from 'zod';
import { SubmitButton } from '../../core/components/SubmitButton';
import type { holidayRecord, leaveTypeRecord } from '../../core/request/records';
import type { Snapshot } from '../../core/snapshot';
import { useWorkspaceStore } from '../../core/workspaceStore';
import { buildSettingsRecord, readSettingsForm } from './settingsRecord';
import { marksAfterSave, recopyWorkingState, type WorkingKey, workingStateOf } from './workingState';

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
  /** Leaves every check to the common save and the service, so their messages show. */
  noValidate?: boolean;
  children: ReactNode;
}

/** A tab's form whose submit button runs the common save with the form's fields. */
export function SettingsSaveForm({ submitLabel, successText, className, noValidate, children }: SettingsSaveFormProps) {
  const { busy, save } = useSettingsTab();
  return (
    <form
      className={className}
      noValidate={noValidate}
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

export const settingsSavedText = 'Workspace preferences updated successfully';

interface WorkingHolder {
  working: SettingsWorkingState;
  /** Members edited since they were last copied from the stored settings or saved. */
  edited: ReadonlySet<WorkingKey>;
}

export interface SettingsTabProviderProps {
  data: Snapshot;
  children: ReactNode;
}

/** Owns the settings screen's working state and its common save; mounted by the settings screen. */
export function SettingsTabProvider({ data, children }: SettingsTabProviderProps) {
  const [holder, setHolder] = useState<WorkingHolder>(() => ({
    working: workingStateOf(data.settings),
    edited: new Set(),
  }));
  const [busy, setBusy] = useState(false);
  const latest = useRef(holder);
  latest.current = holder;
  const settings = data.settings;

  useEffect(() => {
    setHolder((current) => {
      const working = recopyWorkingState(current.working, current.edited, settings);
      return working === current.working ? current : { ...current, working };
    });
  }, [settings]);

  const onWorkingChange = useCallback((change: Partial<SettingsWorkingState>) => {
    setHolder((current) => ({
      working: { ...current.working, ...change },
      edited: new Set([...current.edited, ...(Object.keys(change) as WorkingKey[])]),
    }));
  }, []);

  const save = useCallback(async (form?: HTMLFormElement, successText = settingsSavedText) => {
    const store = useWorkspaceStore.getState();
    if (!store.data) return false;
    const sent = latest.current.working;
    const record = buildSettingsRecord(store.data.settings, form ? readSettingsForm(form) : null, sent);
    setBusy(true);
    try {
      const saved = await store.mutate('settings', record);
      if (saved) {
        const stored = useWorkspaceStore.getState().data?.settings;
        setHolder((current) => {
          const edited = marksAfterSave(current.edited, sent, current.working);
          return { edited, working: stored ? recopyWorkingState(current.working, edited, stored) : current.working };
        });
        useWorkspaceStore.getState().notify(successText);
      }
      return saved;
    } finally {
      setBusy(false);
    }
  }, []);

  const api = useMemo<SettingsTabApi>(
    () => ({ data, working: holder.working, onWorkingChange, busy, save }),
    [data, holder.working, onWorkingChange, busy, save],
  );
  return <SettingsTabContext.Provider value={api}>{children}</SettingsTabContext.Provider>;
}
