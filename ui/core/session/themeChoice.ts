import { type Theme, useThemeStore } from '../localization/theme';
import { useWorkspaceStore } from '../workspaceStore';

/**
 * A theme picked by the user: applied at once and, when signed in, saved as the workspace theme.
 * A role that may not change settings gets the service's refusal as a toast; the local switch stays.
 */
export function chooseTheme(theme: Theme): void {
  useThemeStore.getState().setTheme(theme);
  const { data, mutate } = useWorkspaceStore.getState();
  if (data) void mutate('settings', { ...data.settings, theme });
}

export function toggleTheme(): void {
  chooseTheme(useThemeStore.getState().theme === 'dark' ? 'light' : 'dark');
}
