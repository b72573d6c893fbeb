import { PageHeading } from '../../core/components/PageHeading';

// Placeholder until this area's screen lands.
export function AssetsScreen() {
  return <PageHeading title="Assets" />;
}
