import { type Theme, useThemeStore } from '../localization/theme';
import { hasPermission } from '../permissions';
import { useWorkspaceStore } from '../workspaceStore';

/**
 * A theme picked by the user: applied at once and, when signed in with the right to change
 * settings, saved as the workspace theme. Other roles keep it on this device only: the service
 * would refuse the change every time.
 */
export function chooseTheme(theme: Theme): void {
  useThemeStore.getState().setTheme(theme);
  const { data, mutate } = useWorkspaceStore.getState();
  if (data && hasPermission(data.user.role, 'settings.write')) void mutate('settings', { ...data.settings, theme });
}

export function toggleTheme(): void {
  chooseTheme(useThemeStore.getState().theme === 'dark' ? 'light' : 'dark');
}
