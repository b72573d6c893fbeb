import { useState } from 'react';

/**
 * How many items of a long list to draw: `batch` at first and `batch` more on each request. A
 * new `resetKey` (another filter or search) starts again from the first batch. Drawing thousands
 * of rows at once would keep the window busy for seconds.
 */
export function useShownCount(batch: number, resetKey: string): [count: number, showMore: () => void] {
  const [shown, setShown] = useState({ key: resetKey, count: batch });
  const count = shown.key === resetKey ? shown.count : batch;
  return [count, () => setShown({ key: resetKey, count: count + batch })];
}

export interface ShowMoreProps {
  /** How many items are not drawn yet; nothing shows at 0. */
  remaining: number;
  /** What the items are ("claims"). */
  noun: string;
  onMore(): void;
}

/** The button under a partly drawn list. */
export function ShowMore({ remaining, noun, onMore }: ShowMoreProps) {
  if (remaining <= 0) return null;
  return (
    <div className="show-more">
      <button type="button" className="button ghost" onClick={onMore}>
        Show more {noun} ({remaining} more)
      </button>
    </div>
  );
}
