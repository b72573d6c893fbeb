import { dateInZone } from '../dates';
import { hrRequest } from '../request/hrRequest';
import { useWorkspaceStore } from '../workspaceStore';

// The main window follows changes made elsewhere (the kiosk window, another user, the daily
// roll-over) without anyone saving: it asks for the snapshot again when it comes back into view
// and when the organization's date changes. An unchanged workspace arrives as a small delta.

export const refreshGapMs = 60_000;
const dateCheckMs = 30_000;

let inFlight = false;
let lastRefresh = Number.NEGATIVE_INFINITY;

/**
 * Requests the snapshot unless one is on its way, the window shows a JSON backup, or (without
 * `force`) the last refresh was less than a minute ago. The reply is applied only when nothing
 * else replaced the window's data meanwhile, so it never undoes a newer reply. Failures are
 * silent: the window keeps what it shows.
 */
export async function refreshWorkspace(force = false): Promise<void> {
  const state = useWorkspaceStore.getState();
  if (!state.data || state.backupView || inFlight) return;
  const now = Date.now();
  if (!force && now - lastRefresh < refreshGapMs) return;
  inFlight = true;
  lastRefresh = now;
  const asked = state.data;
  try {
    const snapshot = await hrRequest('snapshot');
    const current = useWorkspaceStore.getState();
    if (current.data === asked && !current.backupView) current.setData(snapshot);
  } catch {
    // Silent: the next focus or date change tries again.
  } finally {
    inFlight = false;
  }
}

function visible(): boolean {
  return document.visibilityState === 'visible';
}

/** Starts following the workspace in this window; returns the function that stops it. */
export function followWorkspaceChanges(): () => void {
  const onShown = () => {
    if (visible()) void refreshWorkspace();
  };
  let lastDate: string | undefined;
  const checkDate = () => {
    const data = useWorkspaceStore.getState().data;
    if (!data) {
      lastDate = undefined;
      return;
    }
    // Edge-triggered: only a change of the computed date counts, so a zone this engine formats
    // differently from the service cannot cause a refresh every half minute.
    const date = dateInZone(Date.now(), data.settings.timezone);
    if (lastDate !== undefined && date !== lastDate && visible()) void refreshWorkspace(true);
    lastDate = date;
  };
  window.addEventListener('focus', onShown);
  document.addEventListener('visibilitychange', onShown);
  const timer = setInterval(checkDate, dateCheckMs);
  checkDate();
  return () => {
    window.removeEventListener('focus', onShown);
    document.removeEventListener('visibilitychange', onShown);
    clearInterval(timer);
  };
}

/** Test hook: forgets the last refresh time. */
export function resetRefreshClock(): void {
  lastRefresh = Number.NEGATIVE_INFINITY;
  inFlight = false;
}
