import { CalendarCheck, Clock3, Hourglass, type LucideIcon, Users } from 'lucide-react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import type { WorkforceFigures } from '../workforceFigures';

interface Figure {
  label: string;
  note: string;
  path: string;
  icon: LucideIcon;
  value(figures: WorkforceFigures): number;
}

const figureList: readonly Figure[] = [
  { label: 'On duty today', note: "Clocked in for today's shift", path: '/attendance', icon: Clock3, value: (f) => f.onDuty },
  { label: 'On approved leave', note: 'Scheduled away today', path: '/leave', icon: CalendarCheck, value: (f) => f.onLeave },
  { label: 'Total active staff', note: 'In staff directory', path: '/employees', icon: Users, value: (f) => f.staff.length },
  { label: 'Pending time-off', note: 'Awaiting manager review', path: '/leave', icon: Hourglass, value: (f) => f.pending.length },
];

export function FigureButtons({ figures }: { figures: WorkforceFigures }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  return (
    <div className="ov-figures">
      {figureList.map(({ label, note, path, icon: Icon, value }) => (
        <button key={label} type="button" className="ov-figure" onClick={() => navigate(path)}>
          <span className="ov-figure-icon">
            <Icon size={18} aria-hidden="true" />
          </span>
          <span className="ov-figure-label">{t(label)}</span>
          <strong className="ov-figure-value">{value(figures)}</strong>
          <span className="ov-figure-note">{t(note)}</span>
        </button>
      ))}
    </div>
  );
}
