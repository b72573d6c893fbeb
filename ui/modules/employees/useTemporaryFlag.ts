import { useCallback, useEffect, useRef, useState } from 'react';

/** A flag that turns itself off `milliseconds` after each `raise()` ("Copied!" states). */
export function useTemporaryFlag(milliseconds: number): [boolean, () => void] {
  const [raised, setRaised] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  useEffect(() => () => clearTimeout(timer.current), []);
  const raise = useCallback(() => {
    clearTimeout(timer.current);
    setRaised(true);
    timer.current = setTimeout(() => setRaised(false), milliseconds);
  }, [milliseconds]);
  return [raised, raise];
}
