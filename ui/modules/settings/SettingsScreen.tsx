import { PageHeading } from '../../core/components/PageHeading';

// Placeholder until this area's screen lands.
export function SettingsScreen() {
  return <PageHeading title="Settings" />;
}
