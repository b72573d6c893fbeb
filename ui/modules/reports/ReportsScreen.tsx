import { PageHeading } from '../../core/components/PageHeading';

// Placeholder until this area's screen lands.
export function ReportsScreen() {
  return <PageHeading title="Reports" />;
}
