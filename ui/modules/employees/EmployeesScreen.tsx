import { PageHeading } from '../../core/components/PageHeading';

// Placeholder until this area's screen lands.
export function EmployeesScreen() {
  return <PageHeading title="Employees" />;
}
