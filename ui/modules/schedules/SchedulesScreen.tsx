import { PageHeading } from '../../core/components/PageHeading';

// Placeholder until this area's screen lands.
export function SchedulesScreen() {
  return <PageHeading title="Schedules" />;
}
