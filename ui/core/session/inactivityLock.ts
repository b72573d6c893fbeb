// The main window's inactivity lock: after the organization's number of minutes without any
// key, pointer or wheel input in the window, the user is signed out. It never acts while
// nobody is signed in or while the kiosk is drawn over the window (a current-window kiosk
// keeps its session), and time spent there does not count.

export interface InactivityLockOptions {
  /** Minutes without input before the lock; 0 or less never locks. Read at every check. */
  minutes(): number;
  /** True while the lock must not act. */
  paused(): boolean;
  /** Runs the sign-out; `minutes` is the limit that was reached. */
  onLock(minutes: number): void;
  /** How often the idle time is checked. */
  checkEveryMs?: number;
}

const inputEvents = ['keydown', 'pointerdown', 'pointermove', 'wheel', 'touchstart'] as const;

/** Starts watching this window; returns the function that stops it. */
export function startInactivityLock({ minutes, paused, onLock, checkEveryMs = 5_000 }: InactivityLockOptions): () => void {
  let lastInput = Date.now();
  const onInput = () => {
    lastInput = Date.now();
  };
  const check = () => {
    const limit = minutes();
    if (paused() || !(limit > 0)) {
      lastInput = Date.now();
      return;
    }
    if (Date.now() - lastInput < limit * 60_000) return;
    lastInput = Date.now();
    onLock(limit);
  };
  for (const name of inputEvents) window.addEventListener(name, onInput, { capture: true, passive: true });
  const timer = setInterval(check, checkEveryMs);
  return () => {
    clearInterval(timer);
    for (const name of inputEvents) window.removeEventListener(name, onInput, { capture: true });
  };
}

/** The lock's minutes from the settings; 15, the settings' default, when the member is absent. */
export function lockMinutes(settings: { inactivityLockMinutes?: unknown }): number {
  const value = settings.inactivityLockMinutes;
  return typeof value === 'number' && Number.isFinite(value) ? value : 15;
}
