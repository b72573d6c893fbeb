import { CalendarCheck, Clock3, Hourglass, type LucideIcon, Users } from 'lucide-react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { StatCard, type StatTone } from '../../../core/components/StatCard';
import type { WorkforceFigures } from '../workforceFigures';

interface Figure {
  label: string;
  note: string;
  path: string;
  icon: LucideIcon;
  tone: StatTone;
  value(figures: WorkforceFigures): number;
}

const figureList: readonly Figure[] = [
  { label: 'On duty today', note: "Clocked in for today's shift", path: '/attendance', icon: Clock3, tone: 'emerald', value: (f) => f.onDuty },
  { label: 'On approved leave', note: 'Scheduled away today', path: '/leave', icon: CalendarCheck, tone: 'violet', value: (f) => f.onLeave },
  { label: 'Total active staff', note: 'In staff directory', path: '/employees', icon: Users, tone: 'blue', value: (f) => f.staff.length },
  { label: 'Pending time-off', note: 'Awaiting manager review', path: '/leave', icon: Hourglass, tone: 'amber', value: (f) => f.pending.length },
];

export function FigureButtons({ figures }: { figures: WorkforceFigures }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  return (
    <div className="ov-figures">
      {figureList.map(({ label, note, path, icon, tone, value }) => (
        <StatCard
          key={label}
          title={t(label)}
          figure={value(figures)}
          note={t(note)}
          icon={icon}
          tone={tone}
          onClick={() => navigate(path)}
        />
      ))}
    </div>
  );
}
