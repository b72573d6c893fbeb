import { useMemo } from 'react';
import { hasPermission } from '../../core/permissions';
import type { Snapshot } from '../../core/snapshot';
import { useWorkspaceStore } from '../../core/workspaceStore';
import { ApprovalsCard } from './cards/ApprovalsCard';
import { DailyBanner } from './cards/DailyBanner';
import { FigureButtons } from './cards/FigureButtons';
import { MilestonesCard } from './cards/MilestonesCard';
import { OnboardingCard } from './cards/OnboardingCard';
import { OverviewHeading } from './cards/OverviewHeading';
import { TeamCard } from './cards/TeamCard';
import { TimeOffCard } from './cards/TimeOffCard';
import { TrendCard } from './cards/TrendCard';
import './overview.css';
import { workforceFigures } from './workforceFigures';

/** The start screen: today's workforce at a glance, for every role. */
export function OverviewScreen() {
  const data = useWorkspaceStore((state) => state.data);
  return data ? <Overview data={data} /> : null;
}

function Overview({ data }: { data: Snapshot }) {
  const { employees, attendance, leaves, today, settings, user } = data;
  // Lists a reply leaves unchanged are the same arrays, so a snapshot that does not touch them
  // does not recompute.
  const figures = useMemo(
    () => workforceFigures(employees, attendance, leaves, today),
    [employees, attendance, leaves, today],
  );
  const canWrite = hasPermission(user.role, 'people.write');

  return (
    <div className="overview" data-screen="overview">
      <OverviewHeading canAdd={canWrite} />
      <DailyBanner today={today} figures={figures} timeZone={settings.timezone} workdays={settings.workdays} />
      <FigureButtons figures={figures} />
      <div className="ov-row ov-row-wide">
        <TrendCard fortnight={figures.fortnight} />
        <TimeOffCard figures={figures} />
      </div>
      <div className="ov-row">
        <MilestonesCard staff={figures.staff} today={today} />
        <OnboardingCard employees={employees} role={user.role} />
      </div>
      <div className="ov-row ov-row-wide">
        <TeamCard staff={figures.staff} />
        <ApprovalsCard pending={figures.pending} />
      </div>
    </div>
  );
}
