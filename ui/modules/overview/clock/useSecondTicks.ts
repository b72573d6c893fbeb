import { useEffect, useState } from 'react';

export const tickMilliseconds = 1_000;

/**
 * The current instant, read again every second and whenever the window becomes visible again
 * (timers are throttled in a hidden window). Only the component that calls this re-renders.
 */
export function useSecondTicks(): number {
  const [now, setNow] = useState(() => Date.now());
  useEffect(() => {
    const read = () => setNow(Date.now());
    const timer = setInterval(read, tickMilliseconds);
    const onVisible = () => {
      if (document.visibilityState === 'visible') read();
    };
    document.addEventListener('visibilitychange', onVisible);
    return () => {
      clearInterval(timer);
      document.removeEventListener('visibilitychange', onVisible);
    };
  }, []);
  return now;
}
