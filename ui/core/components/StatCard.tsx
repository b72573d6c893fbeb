import type { LucideIcon } from 'lucide-react';
import type { ReactNode } from 'react';

export type StatTone = 'violet' | 'blue' | 'rose' | 'amber' | 'emerald' | 'cyan' | 'neutral';

export interface StatCardProps {
  title: string;
  figure: ReactNode;
  /** A small word after the figure ("requests"). */
  unit?: string;
  chip?: ReactNode;
  note?: ReactNode;
  icon?: LucideIcon;
  tone?: StatTone;
  /** Makes the card a button. */
  onClick?(): void;
  pressed?: boolean;
}

/** A summary figure with its title, an optional chip and a note below. */
export function StatCard({ title, figure, unit, chip, note, icon: Icon, tone = 'blue', onClick, pressed }: StatCardProps) {
  const body = (
    <>
      <span className="stat-head">
        {Icon && (
          <span className="stat-icon" aria-hidden="true">
            <Icon size={18} />
          </span>
        )}
        <span className="stat-title">{title}</span>
        {chip !== undefined && <span className="stat-chip">{chip}</span>}
      </span>
      <span className="stat-figure">
        {figure}
        {unit && <small>{unit}</small>}
      </span>
      {note !== undefined && <span className="stat-note">{note}</span>}
    </>
  );
  const className = `stat-card tone-card-${tone}`;
  if (!onClick) return <div className={className}>{body}</div>;
  return (
    <button type="button" className={`${className} clickable`} aria-pressed={pressed} onClick={onClick}>
      {body}
    </button>
  );
}
