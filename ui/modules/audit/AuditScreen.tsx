import { PageHeading } from '../../core/components/PageHeading';

// Placeholder until this area's screen lands.
export function AuditScreen() {
  return <PageHeading title="Audit trail" />;
}
