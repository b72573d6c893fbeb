import { desktopHost, isDesktop } from '../host';
import { hrRequest } from '../request/hrRequest';
import { readText } from '../storage';
import { useWorkspaceStore } from '../workspaceStore';

export type KioskLaunchMode = 'separate' | 'current';

export function kioskLaunchMode(): KioskLaunchMode {
  const stored = readText('nuvelo_kiosk_launch_mode');
  if (stored === 'separate' || stored === 'current') return stored;
  return isDesktop() ? 'separate' : 'current';
}

/** Opens the punch kiosk: in its own window inside the desktop host, else over this window. */
export function openKiosk(goToKiosk: () => void): void {
  if (kioskLaunchMode() === 'separate' && desktopHost()) {
    hrRequest('window', { action: 'open_kiosk' }).catch(() => undefined);
    useWorkspaceStore.getState().notify('Punch Kiosk opened in separate window');
    return;
  }
  goToKiosk();
}
