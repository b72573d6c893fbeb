import { desktopHost, isDesktop } from '../host';
import { hrRequest } from '../request/hrRequest';
import { readText, removeKey, writeText } from '../storage';
import { useWorkspaceStore } from '../workspaceStore';

export type KioskLaunchMode = 'separate' | 'current';

export const kioskLaunchModeKey = 'nuvelo_kiosk_launch_mode';
/** Set while the punch kiosk holds the main window: it starts there again until unlocked. */
export const kioskLockKey = 'nuvelo_kiosk_locked';

export function kioskLaunchMode(): KioskLaunchMode {
  const stored = readText(kioskLaunchModeKey);
  if (stored === 'separate' || stored === 'current') return stored;
  return isDesktop() ? 'separate' : 'current';
}

export function setKioskLaunchMode(mode: KioskLaunchMode): void {
  writeText(kioskLaunchModeKey, mode);
}

/**
 * Opens the kiosk's own window through the desktop host; when the host cannot (or outside it),
 * the kiosk opens over this window instead, so the button never does nothing.
 */
export async function openKioskWindow(goToKiosk: () => void): Promise<void> {
  if (!desktopHost()) {
    goToKiosk();
    return;
  }
  try {
    await hrRequest('window', { action: 'open_kiosk' });
    useWorkspaceStore.getState().notify('Punch Kiosk opened in separate window');
  } catch {
    goToKiosk();
  }
}

/** Opens the punch kiosk: in its own window inside the desktop host, else over this window. */
export function openKiosk(goToKiosk: () => void): void {
  if (kioskLaunchMode() === 'separate' && desktopHost()) {
    void openKioskWindow(goToKiosk);
    return;
  }
  goToKiosk();
}

export function isKioskLocked(): boolean {
  return readText(kioskLockKey) === '1';
}

export function setKioskLocked(locked: boolean): void {
  if (locked) writeText(kioskLockKey, '1');
  else removeKey(kioskLockKey);
}
