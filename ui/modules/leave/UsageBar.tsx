export type UsageTone = 'tone' | 'rose' | 'amber' | 'blue' | 'neutral';

/** A thin meter; `tone` "tone" takes the colour of the surrounding tone class. */
export function UsageBar({ percent, tone }: { percent: number; tone: UsageTone }) {
  const width = Math.min(100, Math.max(0, percent));
  return (
    <span className={`usage-bar usage-${tone}`} aria-hidden="true">
      <span style={{ width: `${width}%` }} />
    </span>
  );
}
