import { CalendarClock, Plus } from 'lucide-react';
import { lazy, Suspense, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { EmptyState } from '../../core/components/EmptyState';
import { PageHeading } from '../../core/components/PageHeading';
import { hasPermission } from '../../core/permissions';
import { useWorkspaceStore } from '../../core/workspaceStore';
import { ShiftCard } from './ShiftCard';
import { teamsByShift } from './shiftFacts';
import './schedules.css';

const CreateShiftDialog = lazy(() => import('./CreateShiftDialog').then((module) => ({ default: module.CreateShiftDialog })));

export function SchedulesScreen() {
  const { t } = useTranslation();
  const data = useWorkspaceStore((state) => state.data);
  const [creating, setCreating] = useState(false);
  if (!data) return null;
  const canCreate = hasPermission(data.user.role, 'people.write');
  const teams = teamsByShift(data.employees);
  const workdays = data.settings.workdays ?? [];
  return (
    <div className="schedules-screen" data-screen="schedules">
      <PageHeading
        eyebrow="FIND YOUR TEAM’S RHYTHM"
        title={t('Schedules')}
        description="Thoughtful workdays start with a little structure."
        actions={
          canCreate && (
            <button type="button" className="button primary" onClick={() => setCreating(true)}>
              <Plus size={16} aria-hidden="true" />
              Create schedule
            </button>
          )
        }
      />
      {data.shifts.length === 0 ? (
        <EmptyState icon={CalendarClock} title="No schedules yet" text="Create a fixed schedule to assign it to your team." />
      ) : (
        <div className="shift-grid">
          {data.shifts.map((shift) => (
            <ShiftCard key={shift.id} shift={shift} team={teams.get(shift.id) ?? []} workdays={workdays} />
          ))}
        </div>
      )}
      <p className="schedules-footnote">
        Assign a schedule when adding or editing an employee. Fixed schedules use the organization’s workweek and time zone.
      </p>
      {creating && (
        <Suspense fallback={null}>
          <CreateShiftDialog onClose={() => setCreating(false)} />
        </Suspense>
      )}
    </div>
  );
}
