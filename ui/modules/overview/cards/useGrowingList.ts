import { useEffect, useRef, useState } from 'react';

export const listStep = 40;

/**
 * How many rows of a long scrolling list to draw: the first `step`, and `step` more each time
 * the reader scrolls near the end (the sentinel after the last drawn row comes into view). A
 * workforce hired on one date has hundreds of anniversaries at once; drawing them all would
 * hold up the whole dashboard. Without IntersectionObserver every row is drawn.
 */
export function useGrowingList<T extends Element>(total: number, step = listStep) {
  const [shown, setShown] = useState(step);
  const sentinel = useRef<T | null>(null);
  const more = shown < total;

  useEffect(() => {
    const target = sentinel.current;
    if (!more || !target) return undefined;
    if (typeof IntersectionObserver === 'undefined') {
      setShown(total);
      return undefined;
    }
    const observer = new IntersectionObserver(
      (entries) => {
        if (entries.some((entry) => entry.isIntersecting)) setShown((count) => count + step);
      },
      { root: target.parentElement, rootMargin: '200px' },
    );
    observer.observe(target);
    return () => observer.disconnect();
  }, [more, shown, total, step]);

  return { shown: Math.min(shown, total), more, sentinel };
}
