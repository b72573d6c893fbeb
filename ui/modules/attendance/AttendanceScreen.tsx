import { PageHeading } from '../../core/components/PageHeading';

// Placeholder until this area's screen lands.
export function AttendanceScreen() {
  return <PageHeading title="Attendance" />;
}
