/*
 * One kiosk punch from start to end: the plan (punchPlan.ts), the request, and only after the
 * service accepted it the break and photo stores. A sign-in that expired during the day is
 * resumed once from the remembered token, and a snapshot that missed a change of the
 * organization's zone is refreshed once, each followed by one more try.
 */
import { formatMinutes, zonedFormatter } from '../../core/dates';
import { attendanceByEmployee } from '../../core/indexes';
import { hrRequest } from '../../core/request/hrRequest';
import type { RequestInput } from '../../core/request/schemas';
import { storedToken } from '../../core/session/sessionStorage';
import type { Employee, Snapshot } from '../../core/snapshot';
import { refusedInBackupView, useWorkspaceStore } from '../../core/workspaceStore';
import { currentDeductionPolicy } from '../attendance/attendanceContext';
import { useBreakStore } from '../attendance/breaks/breakStore';
import { usePhotoStore } from '../attendance/photos/photoStore';
import { findEmployee } from './matching';
import { firstName, type PunchAction, type PunchPlan, planPunch, type StationPunch } from './punchPlan';
import { playErrorTone, playSuccessTone } from './tones';

export const expiredSession = 'Your session has expired. Please sign in again.';
export const zoneDateMismatch = 'Clock-in date must match the work date in the organization time zone';
export const clockNotice =
  'Notice: System clock appears earlier than existing attendance records. Please verify local PC date & time.';
const failedToRecord = 'Failed to record attendance in database.';
/** The kiosk's clock runs this far behind the real one, so a punch is never in the service's future. */
const punchLeadMs = 2_000;
const clockSkewMs = 600_000;

export interface PunchBanner {
  tone: 'success' | 'error' | 'notice';
  heading: string;
  action: string;
  time: string;
  photo?: string | null;
}

export interface PunchEffects {
  capturePhoto(): string | null;
  showBanner(banner: PunchBanner): void;
}

export interface PunchRequest {
  idOrCode: string;
  action: PunchAction;
  customBreak?: number | undefined;
}

export interface PunchOutcome {
  ok: boolean;
  message: string;
}

// Successful clock-ins and clock-outs of this station, for the repeat-scan guard.
const stationPunches = new Map<string, StationPunch>();

export function lastStationPunch(employeeId: string): StationPunch | undefined {
  return stationPunches.get(employeeId);
}

export function forgetStationPunches(): void {
  stationPunches.clear();
}

function fail(message: string): PunchOutcome {
  playErrorTone();
  useWorkspaceStore.getState().notify(message, true);
  return { ok: false, message };
}

function clockText(time: number, timeZone: string | undefined): string {
  return zonedFormatter(timeZone, { hour: '2-digit', minute: '2-digit', second: '2-digit', hourCycle: 'h23' }).format(time);
}

function headingOf(employee: Employee): string {
  return [`${employee.firstName} ${employee.lastName}`.trim(), employee.code, employee.title].filter(Boolean).join(' · ');
}

function plan(data: Snapshot, employee: Employee, request: PunchRequest, at: number): PunchPlan {
  const breaks = useBreakStore.getState();
  return planPunch({
    employee,
    action: request.action,
    records: attendanceByEmployee(data.attendance).get(employee.id) ?? [],
    breakDayOf: (record) => breaks.day(employee.id, record.workDate),
    at,
    timeZone: data.settings.timezone,
    policy: currentDeductionPolicy(data.settings.autoDeductBreakMinutes),
    customBreak: request.customBreak,
  });
}

async function resumeSession(): Promise<boolean> {
  const token = storedToken();
  if (token === null) return false;
  try {
    useWorkspaceStore.getState().setData(await hrRequest('resumeSession', { token }));
    return true;
  } catch {
    return false;
  }
}

async function refreshSnapshot(): Promise<boolean> {
  try {
    useWorkspaceStore.getState().setData(await hrRequest('snapshot'));
    return true;
  } catch {
    return false;
  }
}

type Sent = { ok: true } | { ok: false; error: string };

async function send(payload: RequestInput<'attendance'>): Promise<Sent> {
  try {
    useWorkspaceStore.getState().setData(await hrRequest('attendance', payload));
    return { ok: true };
  } catch (failure) {
    return { ok: false, error: failure instanceof Error ? failure.message : 'Something went wrong' };
  }
}

export async function kioskPunch(request: PunchRequest, effects: PunchEffects): Promise<PunchOutcome> {
  let data = useWorkspaceStore.getState().data;
  if (!data) return { ok: false, message: 'Workspace data not loaded' };
  const employee = findEmployee(data.employees, request.idOrCode);
  if (!employee) return fail(`Employee "${request.idOrCode}" not found in local directory`);
  const at = Date.now() - punchLeadMs;
  const zone = () => useWorkspaceStore.getState().data?.settings.timezone;

  const newest = data.attendance[0];
  if (newest && Date.parse(newest.clockIn) - at > clockSkewMs) {
    useWorkspaceStore.getState().notify(clockNotice, true);
    effects.showBanner({ tone: 'notice', heading: headingOf(employee), action: clockNotice, time: clockText(at, zone()) });
  }

  let planned = plan(data, employee, request, at);
  if (planned.kind === 'refuse') return fail(planned.message);
  if (planned.kind === 'break') {
    const result = useBreakStore.getState().toggleBreak(employee.id, planned.workDate, 'Break', at);
    playSuccessTone();
    const time = clockText(at, zone());
    const total = formatMinutes(result.totalBreakMinutes);
    const started = result.action === 'started';
    effects.showBanner({
      tone: 'success',
      heading: headingOf(employee),
      action: started ? 'Break Started' : `Break Ended (+${result.addedMinutes}m · Total ${total})`,
      time,
    });
    const message = started
      ? `☕ Break started for ${firstName(employee)} (${employee.code}) at ${time}.`
      : `☕ Welcome back ${firstName(employee)}! Added ${result.addedMinutes}m break (Total today: ${total}).`;
    useWorkspaceStore.getState().notify(message);
    return { ok: true, message };
  }
  if (refusedInBackupView()) return { ok: false, message: failedToRecord };

  let sent = await send(planned.payload);
  // One more try after what can be mended on the spot: an expired sign-in, a stale zone.
  const retry = !sent.ok && (sent.error === expiredSession ? await resumeSession() : sent.error === zoneDateMismatch && (await refreshSnapshot()));
  if (retry) {
    data = useWorkspaceStore.getState().data;
    if (!data) return { ok: false, message: 'Workspace data not loaded' };
    planned = plan(data, employee, request, at);
    if (planned.kind !== 'send') return fail(planned.kind === 'refuse' ? planned.message : failedToRecord);
    sent = await send(planned.payload);
  }
  if (!sent.ok) {
    playErrorTone();
    useWorkspaceStore.getState().notify(sent.error, true);
    return { ok: false, message: failedToRecord };
  }

  const { payload } = planned;
  const breaks = useBreakStore.getState();
  if (planned.action === 'Clock In') {
    breaks.clearDayBreak(employee.id, payload.workDate);
  } else {
    breaks.finalizeOnClockOut(
      employee.id,
      payload.workDate,
      planned.shiftSeconds,
      request.customBreak,
      planned.existingBreak,
      currentDeductionPolicy(useWorkspaceStore.getState().data?.settings.autoDeductBreakMinutes),
      at,
    );
  }
  stationPunches.set(employee.id, { action: planned.action, at, clockIn: payload.clockIn });
  const photo = effects.capturePhoto();
  if (photo) {
    usePhotoStore.getState().savePunchPhoto({
      employeeId: employee.id,
      employeeCode: employee.code,
      employeeName: `${employee.firstName} ${employee.lastName}`.trim(),
      workDate: payload.workDate,
      type: planned.action,
      photoDataUrl: photo,
      timeIso: new Date(at).toISOString(),
      deviceInfo: 'Kiosk Webcam Audit',
    });
  }
  playSuccessTone();
  const action = planned.action === 'Clock Out' && planned.deducted > 0 ? `Clock Out · ${formatMinutes(planned.deducted)} Break` : planned.action;
  effects.showBanner({ tone: 'success', heading: headingOf(employee), action: action.toUpperCase(), time: clockText(at, zone()), photo });
  return { ok: true, message: `Successfully registered ${planned.action} for ${firstName(employee)}!` };
}
