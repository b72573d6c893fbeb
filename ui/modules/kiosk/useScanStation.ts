// The scanning station: one scan at a time, a cooldown after each (shorter after an unknown
// badge), the "Scanned" overlay and the result banner.
import { useEffect, useRef, useState } from 'react';
import { attendanceByEmployee } from '../../core/indexes';
import { useWorkspaceStore } from '../../core/workspaceStore';
import { useBreakStore } from '../attendance/breaks/breakStore';
import { kioskPunch, lastStationPunch, type PunchBanner, type PunchEffects, type PunchOutcome, type PunchRequest } from './kioskPunch';
import { matchBadge, unrecognizedBadge } from './matching';
import { autoAction, openRecordOf, type PunchMode, repeatScanRefusal } from './punchPlan';
import { playErrorTone } from './tones';

const unknownBadgeCooldownMs = 1_500;
const bannerMs = 3_500;
const countdownStepMs = 70;

export interface ScanStation {
  /** Seconds left of the cooldown (one decimal), 0 when ready. */
  cooldownLeft: number;
  overlay: string | null;
  banner: PunchBanner | null;
  handleScan(text: string): void;
  punch(request: PunchRequest): Promise<PunchOutcome>;
}

export function useScanStation(mode: PunchMode, delaySeconds: number, capturePhoto: () => string | null): ScanStation {
  const coolUntil = useRef(0);
  const inFlight = useRef(false);
  const [cooldownEnd, setCooldownEnd] = useState(0);
  const [now, setNow] = useState(() => Date.now());
  const [overlay, setOverlay] = useState<string | null>(null);
  const [banner, setBanner] = useState<PunchBanner | null>(null);
  const bannerTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const overlayTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const capture = useRef(capturePhoto);
  capture.current = capturePhoto;

  useEffect(() => {
    if (cooldownEnd <= Date.now()) return;
    const timer = setInterval(() => {
      const time = Date.now();
      setNow(time);
      if (time >= cooldownEnd) clearInterval(timer);
    }, countdownStepMs);
    return () => clearInterval(timer);
  }, [cooldownEnd]);

  useEffect(
    () => () => {
      clearTimeout(bannerTimer.current);
      clearTimeout(overlayTimer.current);
    },
    [],
  );

  const coolDown = (ms: number) => {
    const end = Date.now() + ms;
    coolUntil.current = end;
    setCooldownEnd(end);
    setNow(Date.now());
  };

  const effects: PunchEffects = {
    capturePhoto: () => capture.current(),
    showBanner: (next) => {
      clearTimeout(bannerTimer.current);
      setBanner(next);
      bannerTimer.current = setTimeout(() => setBanner(null), bannerMs);
    },
  };

  const punch = async (request: PunchRequest): Promise<PunchOutcome> => {
    inFlight.current = true;
    try {
      return await kioskPunch(request, effects);
    } finally {
      inFlight.current = false;
    }
  };

  const handleScan = (scanned: string) => {
    const data = useWorkspaceStore.getState().data;
    const text = scanned.trim();
    if (!data || !text || Date.now() < coolUntil.current || inFlight.current) return;
    const delayMs = delaySeconds * 1000;
    coolDown(delayMs);
    const employee = matchBadge(data.employees, text);
    if (!employee) {
      playErrorTone();
      useWorkspaceStore.getState().notify(unrecognizedBadge(text), true);
      coolDown(unknownBadgeCooldownMs);
      return;
    }
    const time = Date.now();
    let action = mode;
    if (mode === 'Auto') {
      const repeated = repeatScanRefusal(lastStationPunch(employee.id), employee, time, data.settings.timezone);
      if (repeated) {
        playErrorTone();
        useWorkspaceStore.getState().notify(repeated, true);
        return;
      }
      const open = openRecordOf(attendanceByEmployee(data.attendance).get(employee.id) ?? [], time);
      action = autoAction(open, open ? useBreakStore.getState().day(employee.id, open.workDate) : undefined);
    }
    clearTimeout(overlayTimer.current);
    setOverlay(`Scanned: ${employee.firstName} ${employee.lastName} (${employee.code})`);
    overlayTimer.current = setTimeout(() => setOverlay(null), delayMs);
    void punch({ idOrCode: employee.id, action: action === 'Auto' ? 'Clock In' : action });
  };

  const left = Math.max(0, cooldownEnd - now);
  return {
    cooldownLeft: left > 0 ? Math.ceil(left / 100) / 10 : 0,
    overlay,
    banner,
    handleScan,
    punch,
  };
}
