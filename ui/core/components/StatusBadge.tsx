import { useTranslation } from 'react-i18next';

export type BadgeTone = 'green' | 'amber' | 'neutral' | 'violet';

const toneWords: readonly [BadgeTone, readonly string[]][] = [
  ['green', ['Active', 'Approved', 'On time', 'Locked', 'Clocked in']],
  ['amber', ['Pending', 'Late', 'Draft', 'Onboarding']],
  ['neutral', ['Rejected', 'Archived', 'Absent']],
];

export function badgeTone(text: string): BadgeTone {
  for (const [tone, words] of toneWords) {
    if (words.some((word) => text.includes(word))) return tone;
  }
  return 'violet';
}

export interface StatusBadgeProps {
  text: string;
  tone?: BadgeTone;
}

export function StatusBadge({ text, tone }: StatusBadgeProps) {
  const { t } = useTranslation();
  return (
    <span className={`status-badge tone-${tone ?? badgeTone(text)}`}>
      <span className="dot" aria-hidden="true" />
      {t(text)}
    </span>
  );
}
