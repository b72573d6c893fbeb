import { writeText } from '../storage';
import { moduleKeys, readModuleList, useModuleStore } from './moduleStore';
import { useProfileStore } from './profileStore';
import { acknowledgeStoreText, isStorePending, resetStoreWriter } from './storeWriter';

const profilesKey = 'employee_profiles';

/**
 * Makes the client-kept records those of a live snapshot's workspace store. A key missing from
 * the store means no records; a key with a change the service has not acknowledged yet keeps
 * the local state (that snapshot was built before the change arrived). Webcam photos are not
 * read back.
 */
export function restoreFromWorkspaceStore(store: Readonly<Record<string, unknown>> | undefined): void {
  const texts = store ?? {};
  const textOf = (key: string) => {
    const text = texts[key];
    return typeof text === 'string' ? text : undefined;
  };
  for (const key of moduleKeys) {
    if (isStorePending(key)) continue;
    const text = textOf(key);
    acknowledgeStoreText(key, text);
    useModuleStore.getState().replaceList(key, readModuleList(text));
    if (text !== undefined) writeText(`nuvelo_${key}`, text);
  }
  if (!isStorePending(profilesKey)) {
    const text = textOf(profilesKey);
    acknowledgeStoreText(profilesKey, text);
    useProfileStore.getState().hydrateProfilesFromStore(text ?? {});
  }
}

/** The window left its workspace: nothing of it stays in memory or waits to be written. */
export function forgetWorkspaceRecords(): void {
  resetStoreWriter();
  for (const key of moduleKeys) useModuleStore.getState().replaceList(key, []);
  useProfileStore.getState().clearProfiles();
}
