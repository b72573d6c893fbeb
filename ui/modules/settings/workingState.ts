/*
 * The settings screen's working state: the values edited outside plain form fields (images,
 * switches, the break minutes, the leave-type and holiday lists). It is copied from the stored
 * settings when the screen opens. A later snapshot copies again only the members nobody has
 * edited since, so a refresh or another window's change never wipes an unsaved edit.
 */
import type { Settings } from '../../core/snapshot';
import { initialHolidays, initialLeaveTypes } from '../leave/settingsLists';
import type { SettingsWorkingState } from './settingsTab';

export type WorkingKey = keyof SettingsWorkingState;

function wholeOr(value: unknown, fallback: number): number {
  return typeof value === 'number' && Number.isInteger(value) ? value : fallback;
}

function textOf(value: unknown): string {
  return typeof value === 'string' ? value : '';
}

function flag(value: unknown, fallback: boolean): boolean {
  return typeof value === 'boolean' ? value : fallback;
}

/** The working state as the stored settings give it. */
export function workingStateOf(settings: Settings): SettingsWorkingState {
  const stored: Readonly<Record<string, unknown>> = settings;
  return {
    companyLogo: textOf(stored.companyLogo),
    companySignature: textOf(stored.companySignature),
    companySeal: textOf(stored.companySeal),
    breakMinutes: wholeOr(stored.autoDeductBreakMinutes, 60),
    autoClockOut: flag(stored.autoClockOut, true),
    requireNicOnboarding: flag(stored.requireNicOnboarding, false),
    requireEmergencyContact: flag(stored.requireEmergencyContact, false),
    requireBankOnboarding: flag(stored.requireBankOnboarding, false),
    leaveTypes: initialLeaveTypes(settings),
    holidays: initialHolidays(settings),
  };
}

function same(a: unknown, b: unknown): boolean {
  return a === b || JSON.stringify(a) === JSON.stringify(b);
}

/**
 * The working state after new stored settings arrived: every member not in `edited` takes the
 * stored value. Returns `working` itself when nothing changes.
 */
export function recopyWorkingState(
  working: SettingsWorkingState,
  edited: ReadonlySet<WorkingKey>,
  settings: Settings,
): SettingsWorkingState {
  const stored = workingStateOf(settings);
  let next = working;
  for (const key of Object.keys(stored) as WorkingKey[]) {
    if (edited.has(key) || same(working[key], stored[key])) continue;
    if (next === working) next = { ...working };
    (next as Record<WorkingKey, unknown>)[key] = stored[key];
  }
  return next;
}

/** The edit marks left once a save of `sent` succeeded: only members changed again since stay marked. */
export function marksAfterSave(
  edited: ReadonlySet<WorkingKey>,
  sent: SettingsWorkingState,
  now: SettingsWorkingState,
): Set<WorkingKey> {
  return new Set([...edited].filter((key) => now[key] !== sent[key]));
}
