import { useEffect, useRef } from 'react';

/**
 * Keeps the kiosk on screen when the history goes back: one extra entry is pushed at start, and
 * each back navigation pushes it again and calls `onBack` (the unlock dialog).
 */
export function useLeaveGuard(onBack: () => void): void {
  const handler = useRef(onBack);
  handler.current = onBack;
  useEffect(() => {
    window.history.pushState({ kioskGuard: true }, '', window.location.href);
    const onPop = () => {
      window.history.pushState({ kioskGuard: true }, '', window.location.href);
      handler.current();
    };
    window.addEventListener('popstate', onPop);
    return () => window.removeEventListener('popstate', onPop);
  }, []);
}
