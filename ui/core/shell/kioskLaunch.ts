import { desktopHost, isDesktop } from '../host';
import { hrRequest } from '../request/hrRequest';
import { readText, writeText } from '../storage';
import { useWorkspaceStore } from '../workspaceStore';

export type KioskLaunchMode = 'separate' | 'current';

export const kioskLaunchModeKey = 'nuvelo_kiosk_launch_mode';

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
