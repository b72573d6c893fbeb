/*
 * Break days of this device, shared by the main window and the kiosk window through local
 * storage. Each write re-reads the stored map and changes only its own day, so the two windows
 * never undo each other's days; each window follows the other's writes through `storage` events.
 */
import { create } from 'zustand';
import { isRecord, parseJson, readText, writeText } from '../../../core/storage';
import {
  type BreakDay,
  breakForClockOut,
  breakLength,
  type CompletedBreak,
  dayKey,
  type DeductionPolicy,
  emptyBreakDay,
  recordedBreakMinutes,
} from './breakRules';

export const sessionsKey = 'nuvelo_break_sessions_v1';
export const defaultBreakKey = 'nuvelo_default_break_minutes';
export const autoApplyKey = 'nuvelo_auto_apply_break';

export type BreakSessions = Record<string, BreakDay>;

export interface BreakResult {
  action: 'started' | 'ended';
  addedMinutes: number;
  totalBreakMinutes: number;
  type: string;
  timestamp: string;
}

function readBreakDay(value: unknown): BreakDay | null {
  if (!isRecord(value)) return null;
  const completed = Array.isArray(value.completedBreaks) ? value.completedBreaks.filter(isRecord) : [];
  return {
    isOnBreak: value.isOnBreak === true,
    activeBreakStart: typeof value.activeBreakStart === 'string' ? value.activeBreakStart : null,
    activeBreakType: typeof value.activeBreakType === 'string' ? value.activeBreakType : 'Break',
    completedBreaks: completed.map((item) => ({
      id: String(item.id ?? ''),
      type: typeof item.type === 'string' ? item.type : 'Break',
      start: String(item.start ?? ''),
      end: String(item.end ?? ''),
      minutes: typeof item.minutes === 'number' && Number.isFinite(item.minutes) ? item.minutes : 1,
    })),
    manualOverrideMinutes: typeof value.manualOverrideMinutes === 'number' ? value.manualOverrideMinutes : null,
  };
}

export function readSessions(text: string | null): BreakSessions {
  const parsed = text === null ? undefined : parseJson(text);
  const sessions: BreakSessions = {};
  if (!isRecord(parsed)) return sessions;
  for (const [key, value] of Object.entries(parsed)) {
    const day = readBreakDay(value);
    if (day) sessions[key] = day;
  }
  return sessions;
}

export function readDefaultBreak(text: string | null): number {
  const value = text === null || text.trim() === '' ? Number.NaN : Number(text);
  return Number.isFinite(value) && value >= 0 && value <= 480 ? Math.round(value) : 60;
}

export function readAutoApply(text: string | null): boolean {
  return text !== 'false';
}

function breakId(at: number): string {
  return `brk-${at}-${Math.random().toString(36).slice(2, 6).padEnd(4, '0')}`;
}

export interface BreakState {
  sessions: BreakSessions;
  defaultBreakMinutes: number;
  autoApplyDefault: boolean;
  day(employeeId: string, workDate: string): BreakDay;
  setDefaultBreakMinutes(minutes: number): void;
  setAutoApplyDefault(on: boolean): void;
  startBreak(employeeId: string, workDate: string, type?: string, at?: number): BreakResult;
  endBreak(employeeId: string, workDate: string, at?: number): BreakResult;
  toggleBreak(employeeId: string, workDate: string, type?: string, at?: number): BreakResult;
  /** Ends a running break and keeps the deduction as the day's total when it was chosen by hand. */
  finalizeOnClockOut(
    employeeId: string,
    workDate: string,
    shiftSeconds: number,
    customBreak: number | undefined,
    existingBreak: number,
    policy: DeductionPolicy,
    at?: number,
  ): number;
  setManualBreakTotal(employeeId: string, workDate: string, minutes: number): void;
  clearDayBreak(employeeId: string, workDate: string): void;
  /** Reads everything again from local storage (another window wrote). */
  reload(): void;
}

export const useBreakStore = create<BreakState>()((set, get) => {
  // The stored map as the other window may have left it, with this one day replaced.
  const writeDay = (key: string, day: BreakDay | null) => {
    const stored = readSessions(readText(sessionsKey));
    if (day) stored[key] = day;
    else delete stored[key];
    writeText(sessionsKey, JSON.stringify(stored));
    set({ sessions: stored });
  };
  const dayOf = (key: string): BreakDay => get().sessions[key] ?? { ...emptyBreakDay, completedBreaks: [] };
  const result = (action: BreakResult['action'], added: number, day: BreakDay, type: string, timestamp: string) => ({
    action,
    addedMinutes: added,
    totalBreakMinutes: recordedBreakMinutes(day),
    type,
    timestamp,
  });

  return {
    sessions: readSessions(readText(sessionsKey)),
    defaultBreakMinutes: readDefaultBreak(readText(defaultBreakKey)),
    autoApplyDefault: readAutoApply(readText(autoApplyKey)),
    day: (employeeId, workDate) => dayOf(dayKey(workDate, employeeId)),
    setDefaultBreakMinutes: (minutes) => {
      const value = Math.min(480, Math.max(0, Math.round(Number.isFinite(minutes) ? minutes : 0)));
      writeText(defaultBreakKey, String(value));
      set({ defaultBreakMinutes: value });
    },
    setAutoApplyDefault: (on) => {
      writeText(autoApplyKey, on ? 'true' : 'false');
      set({ autoApplyDefault: on });
    },
    startBreak: (employeeId, workDate, type = 'Break', at = Date.now()) => {
      const key = dayKey(workDate, employeeId);
      const day = dayOf(key);
      if (day.isOnBreak) return result('started', 0, day, day.activeBreakType, day.activeBreakStart ?? new Date(at).toISOString());
      const started = new Date(at).toISOString();
      const next: BreakDay = { ...day, isOnBreak: true, activeBreakStart: started, activeBreakType: type, manualOverrideMinutes: null };
      writeDay(key, next);
      return result('started', 0, next, type, started);
    },
    endBreak: (employeeId, workDate, at = Date.now()) => {
      const key = dayKey(workDate, employeeId);
      const day = dayOf(key);
      const ended = new Date(at).toISOString();
      if (!day.isOnBreak) return result('ended', 0, day, day.activeBreakType, ended);
      const minutes = breakLength(day.activeBreakStart, at);
      const completed: CompletedBreak = {
        id: breakId(at),
        type: day.activeBreakType,
        start: day.activeBreakStart ?? ended,
        end: ended,
        minutes,
      };
      const next: BreakDay = {
        isOnBreak: false,
        activeBreakStart: null,
        activeBreakType: 'Break',
        completedBreaks: [...day.completedBreaks, completed],
        manualOverrideMinutes: null,
      };
      writeDay(key, next);
      return result('ended', minutes, next, completed.type, ended);
    },
    toggleBreak: (employeeId, workDate, type = 'Break', at = Date.now()) =>
      dayOf(dayKey(workDate, employeeId)).isOnBreak
        ? get().endBreak(employeeId, workDate, at)
        : get().startBreak(employeeId, workDate, type, at),
    finalizeOnClockOut: (employeeId, workDate, shiftSeconds, customBreak, existingBreak, policy, at = Date.now()) => {
      if (dayOf(dayKey(workDate, employeeId)).isOnBreak) get().endBreak(employeeId, workDate, at);
      const key = dayKey(workDate, employeeId);
      const day = dayOf(key);
      const deducted = breakForClockOut({ day, shiftSeconds, customBreak, existingBreak, policy, at });
      const chosen = customBreak !== undefined && customBreak >= 0;
      writeDay(key, { ...day, isOnBreak: false, activeBreakStart: null, manualOverrideMinutes: chosen ? deducted : null });
      return deducted;
    },
    setManualBreakTotal: (employeeId, workDate, minutes) => {
      const key = dayKey(workDate, employeeId);
      const day = dayOf(key);
      const total = Math.max(0, Math.round(Number.isFinite(minutes) ? minutes : 0));
      writeDay(key, { ...day, isOnBreak: false, activeBreakStart: null, manualOverrideMinutes: total });
    },
    clearDayBreak: (employeeId, workDate) => writeDay(dayKey(workDate, employeeId), null),
    reload: () =>
      set({
        sessions: readSessions(readText(sessionsKey)),
        defaultBreakMinutes: readDefaultBreak(readText(defaultBreakKey)),
        autoApplyDefault: readAutoApply(readText(autoApplyKey)),
      }),
  };
});

// The other window's writes arrive as storage events (never for this window's own writes).
if (typeof window !== 'undefined') {
  window.addEventListener('storage', (event) => {
    if (event.key === null || event.key === sessionsKey || event.key === defaultBreakKey || event.key === autoApplyKey) {
      useBreakStore.getState().reload();
    }
  });
}
