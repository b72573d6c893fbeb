import { PageHeading } from '../../core/components/PageHeading';

// Placeholder until this area's screen lands.
export function PunchKioskScreen() {
  return <PageHeading title="Punch Kiosk" />;
}
