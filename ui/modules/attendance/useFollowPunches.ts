import { useEffect } from 'react';
import { refreshWorkspace } from '../../core/session/refreshWorkspace';
import { sessionsKey } from './breaks/breakStore';
import { photosKey } from './photos/photoStore';

/**
 * The other window punched (its break days or photos changed): the records it sent are in the
 * workspace, so this window asks for the snapshot at once instead of waiting for the next focus.
 */
export function useFollowPunches(): void {
  useEffect(() => {
    const onStorage = (event: StorageEvent) => {
      if (event.key === sessionsKey || event.key === photosKey) void refreshWorkspace(true);
    };
    window.addEventListener('storage', onStorage);
    return () => window.removeEventListener('storage', onStorage);
  }, []);
}
