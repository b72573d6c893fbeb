import { useEffect } from 'react';
import { create } from 'zustand';
import { hrRequest } from './request/hrRequest';

// The version shown anywhere is the running program's own, as `boot` reports it; never a number
// written into the interface.
interface VersionState {
  version: string | null;
  setVersion(version: string): void;
}

const useVersionStore = create<VersionState>()((set) => ({
  version: null,
  setVersion: (version) => set({ version }),
}));

/** Records the version a `boot` reply carried (the sign-in screen boots anyway). */
export function rememberProgramVersion(version: unknown): void {
  if (typeof version === 'string' && version.length > 0) useVersionStore.getState().setVersion(version);
}

let asked = false;

/** The program's version, or null until it is known (outside the desktop host it never is). */
export function useProgramVersion(): string | null {
  const version = useVersionStore((state) => state.version);
  useEffect(() => {
    if (asked || version !== null) return;
    asked = true;
    hrRequest('boot')
      .then((info) => rememberProgramVersion(info.version))
      .catch(() => undefined);
  }, [version]);
  return version;
}
