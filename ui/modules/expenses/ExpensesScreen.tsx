import { PageHeading } from '../../core/components/PageHeading';

// Placeholder until this area's screen lands.
export function ExpensesScreen() {
  return <PageHeading title="Expenses" />;
}
