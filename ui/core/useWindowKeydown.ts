import { useEffect, useLayoutEffect, useRef } from 'react';

/**
 * Calls the latest `handler` for every key pressed in the window. The listener itself stays the
 * same while the component is shown: when another window listener's state change re-renders in
 * the middle of dispatching a key, a listener swapped for a new one would miss that key.
 */
export function useWindowKeydown(handler: (event: KeyboardEvent) => void): void {
  const latest = useRef(handler);
  useLayoutEffect(() => {
    latest.current = handler;
  });
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => latest.current(event);
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, []);
}
