import { useCallback, useRef, useState } from 'react';

/**
 * One action at a time for a button or form: `busy` while it runs, and a call made meanwhile
 * (a double click, a second Enter) is ignored instead of sending the request twice.
 */
export function useBusyAction(): [busy: boolean, run: (action: () => Promise<unknown>) => Promise<void>] {
  const [busy, setBusy] = useState(false);
  const running = useRef(false);
  const run = useCallback(async (action: () => Promise<unknown>) => {
    if (running.current) return;
    running.current = true;
    setBusy(true);
    try {
      await action();
    } finally {
      running.current = false;
      setBusy(false);
    }
  }, []);
  return [busy, run];
}
