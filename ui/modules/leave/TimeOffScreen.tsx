import { PageHeading } from '../../core/components/PageHeading';

// Placeholder until this area's screen lands.
export function TimeOffScreen() {
  return <PageHeading title="Time off" />;
}
