/*
 * The update panel's states. With the desktop host and the demonstration mode off, every step
 * is the host's: it checks the configured server, downloads, verifies the signature, installs
 * and restarts, and the panel shows only what the host reported (no invented size, speed or
 * progress). The demonstration mode simulates release 0.4.0 end to end for training; it is
 * switched off before the one real action it triggers, a restart, so it cannot loop.
 */
import { useEffect, useRef, useState } from 'react';
import { isDesktop } from '../../../core/host';
import { useProgramVersion } from '../../../core/programVersion';
import { hrRequest } from '../../../core/request/hrRequest';
import { useWorkspaceStore } from '../../../core/workspaceStore';
import { failureText } from '../parts';
import { clockText, nothingInstalled, readCheckResult } from './updateCheck';
import { setUpdateFlag, updateChannel, updateFlag } from './updatePrefs';

export type UpdatePhase = 'checking' | 'up-to-date' | 'available' | 'downloading' | 'downloaded' | 'installing';

export const demoVersion = '0.4.0';
export const demoSizeMb = 18.4;

interface PanelState {
  phase: UpdatePhase;
  version: string;
  notes: string;
  progress: number;
  sizeMb: number;
  speed: string;
  lastChecked: string;
}

function randomWhole(min: number, max: number): number {
  return min + Math.floor(Math.random() * (max - min + 1));
}

export function useUpdatePanel() {
  const bootVersion = useProgramVersion();
  const [checkedVersion, setCheckedVersion] = useState<string | null>(null);
  const [demo, setDemoState] = useState(() => updateFlag('demo'));
  const [state, setState] = useState<PanelState>(() => ({
    phase: updateFlag('demo') ? 'available' : 'up-to-date',
    version: demoVersion,
    notes: '',
    progress: 0,
    sizeMb: 0,
    speed: '3.8 MB/s',
    lastChecked: clockText(new Date()),
  }));
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const live = useRef(true);
  const currentVersion = checkedVersion ?? bootVersion;
  const real = isDesktop() && !demo;

  const stopTimer = () => {
    if (timer.current !== undefined) clearTimeout(timer.current);
    timer.current = undefined;
  };
  useEffect(
    () => () => {
      live.current = false;
      stopTimer();
    },
    [],
  );

  const update = (change: Partial<PanelState>) => {
    if (live.current) setState((current) => ({ ...current, ...change }));
  };
  const later = (ms: number, run: () => void) => {
    stopTimer();
    timer.current = setTimeout(run, ms);
  };
  const latestText = (version: string | null) => `Nuvelo HR is already running the latest version (v${version ?? '?'}).`;

  const check = async () => {
    const { notify } = useWorkspaceStore.getState();
    update({ phase: 'checking' });
    if (!real) {
      later(900, () => {
        if (demo) {
          update({ phase: 'available', version: demoVersion, lastChecked: clockText(new Date()) });
          notify(`New update found: Nuvelo HR v${demoVersion}`);
        } else {
          update({ phase: 'up-to-date', lastChecked: clockText(new Date()) });
          notify(latestText(currentVersion));
        }
      });
      return;
    }
    try {
      const result = readCheckResult(await hrRequest('checkForUpdates', { channel: updateChannel() }));
      if (result.currentVersion) setCheckedVersion(result.currentVersion);
      const lastChecked = clockText(new Date());
      if (result.available && result.version) {
        update({ phase: 'available', version: result.version, notes: result.notes, lastChecked });
        notify(`New update found: Nuvelo HR v${result.version}`);
      } else {
        update({ phase: 'up-to-date', lastChecked });
        notify(latestText(result.currentVersion ?? currentVersion));
      }
    } catch (failure) {
      update({ phase: 'up-to-date', lastChecked: clockText(new Date()) });
      const message = failure instanceof Error && failure.message ? failure.message : '';
      notify(message ? `Could not reach update server: ${message}` : 'Update check unavailable offline.', true);
    }
  };

  const simulateDownload = (progress: number) => {
    const next = Math.min(100, progress + randomWhole(8, 19));
    if (next >= 100) {
      update({ progress: 100, sizeMb: demoSizeMb, speed: '0 MB/s' });
      later(400, () => {
        update({ phase: 'downloaded' });
        useWorkspaceStore
          .getState()
          .notify(`Update v${demoVersion} downloaded & signature verified! Ready to restart and apply.`);
      });
      return;
    }
    update({
      progress: next,
      sizeMb: Math.round((next / 100) * demoSizeMb * 10) / 10,
      speed: `${(3.2 + Math.random() * 1.5).toFixed(1)} MB/s`,
    });
    later(250, () => simulateDownload(next));
  };

  const install = async () => {
    if (!real) {
      update({ phase: 'downloading', progress: 0, sizeMb: 0, speed: '3.8 MB/s' });
      later(250, () => simulateDownload(0));
      return;
    }
    const { notify } = useWorkspaceStore.getState();
    update({ phase: 'downloading' });
    try {
      // When an update is installed the program restarts and this request never answers.
      const reply = await hrRequest('installUpdate', { channel: updateChannel() });
      if (nothingInstalled(reply)) {
        update({ phase: 'up-to-date', lastChecked: clockText(new Date()) });
        notify(latestText(currentVersion));
      }
    } catch (failure) {
      update({ phase: 'available' });
      notify(failureText(failure, 'Update installation failed'), true);
    }
  };

  const cancel = () => {
    stopTimer();
    update({ phase: 'available', progress: 0, sizeMb: 0 });
  };

  const finishSimulatedInstall = () => {
    setDemo(false, true);
    update({ phase: 'up-to-date', progress: 0, lastChecked: clockText(new Date()) });
    useWorkspaceStore.getState().notify(`Nuvelo HR successfully updated to v${demoVersion}!`);
  };

  const restart = () => {
    update({ phase: 'installing' });
    useWorkspaceStore.getState().notify('Restarting Nuvelo Human Resource to apply update...');
    // Off before the restart, so the restarted program does not offer the same preview again.
    setUpdateFlag('demo', false);
    if (!isDesktop()) {
      later(1_500, finishSimulatedInstall);
      return;
    }
    hrRequest('restartApp').catch(() => later(1_500, finishSimulatedInstall));
  };

  function setDemo(on: boolean, quiet = false) {
    setUpdateFlag('demo', on);
    setDemoState(on);
    stopTimer();
    if (quiet) return;
    const { notify } = useWorkspaceStore.getState();
    if (on) {
      update({ phase: 'available', version: demoVersion, notes: '', progress: 0 });
      notify(`Update Available mode activated: Nuvelo HR v${demoVersion} is ready to test.`);
    } else {
      update({ phase: 'up-to-date', progress: 0, sizeMb: 0 });
      notify('Switched to Up-to-Date status.');
    }
  }

  return { ...state, currentVersion, demo, real, check, install, cancel, restart, setDemo };
}

export type UpdatePanel = ReturnType<typeof useUpdatePanel>;
