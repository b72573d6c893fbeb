import { parseJson } from '../storage';
import { writeText } from '../storage';
import { moduleKeys, useModuleStore } from './moduleStore';
import { useProfileStore } from './profileStore';

/**
 * Restores the client modules from a snapshot's workspace store: each module list present
 * replaces the local one (its text copied unchanged to local storage), profiles are overlaid.
 * Webcam photos are not read back.
 */
export function restoreFromWorkspaceStore(store: Readonly<Record<string, unknown>> | undefined): void {
  if (!store) return;
  for (const key of moduleKeys) {
    const text = store[key];
    if (typeof text !== 'string') continue;
    const list = parseJson(text);
    if (!Array.isArray(list)) continue;
    useModuleStore.getState().replaceList(key, list);
    writeText(`nuvelo_${key}`, text);
  }
  const profiles = store.employee_profiles;
  if (typeof profiles === 'string') useProfileStore.getState().hydrateProfilesFromStore(profiles);
}
