import { PageHeading } from '../../core/components/PageHeading';

// Placeholder until this area's screen lands.
export function PayrollScreen() {
  return <PageHeading title="Payroll" />;
}
