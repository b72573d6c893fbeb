import { windowKind } from '../host';
import { applyWorkspaceLanguage } from '../localization/languageStore';
import { applyWorkspaceTheme } from '../localization/theme';
import { rememberWorkspaceZone } from '../request/records';
import { forgetWorkspaceRecords, restoreFromWorkspaceStore } from '../stores/restore';
import { useWorkspaceStore } from '../workspaceStore';

/**
 * Applies each new snapshot's workspace settings: the accent attribute, the workspace language
 * (when the device has none), the theme when the setting changed, and the client module stores.
 * Returns the unsubscribe function.
 */
export function followWorkspace(): () => void {
  let lastTheme: unknown;
  return useWorkspaceStore.subscribe((state, previous) => {
    const data = state.data;
    if (data === previous.data) return;
    const theme = data?.settings.theme;
    rememberWorkspaceZone(typeof data?.settings.timezone === 'string' ? data.settings.timezone : undefined);
    if (data) {
      document.documentElement.dataset.accent = String(data.settings.accent ?? '');
      applyWorkspaceLanguage(data.settings.language);
      // A JSON backup's view keeps the live store: its records are not this workspace's. The
      // kiosk window reads none of these records and receives none of them.
      if (!state.backupView && windowKind() !== 'kiosk') restoreFromWorkspaceStore(data.store);
    } else {
      forgetWorkspaceRecords();
    }
    if (theme !== lastTheme) {
      lastTheme = theme;
      applyWorkspaceTheme(theme);
    }
  });
}
