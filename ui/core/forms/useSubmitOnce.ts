import { useCallback, useRef, useState } from 'react';

/**
 * Runs a form's submission at most once at a time: a second submit (a double click, Enter held
 * down) while the first is still waiting for its answer is ignored, so nothing is sent twice.
 * `busy` is true meanwhile, for the submit button's spinner.
 */
export function useSubmitOnce(): { busy: boolean; run(task: () => Promise<void>): Promise<void> } {
  const running = useRef(false);
  const [busy, setBusy] = useState(false);
  const run = useCallback(async (task: () => Promise<void>) => {
    if (running.current) return;
    running.current = true;
    setBusy(true);
    try {
      await task();
    } finally {
      running.current = false;
      setBusy(false);
    }
  }, []);
  return { busy, run };
}
