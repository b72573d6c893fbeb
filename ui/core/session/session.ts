import { hrRequest } from '../request/hrRequest';
import type { Snapshot } from '../snapshot';
import { useWorkspaceStore } from '../workspaceStore';
import { forgetSession, rememberSession, setRememberedEmail, storedSessionExpired, storedToken } from './sessionStorage';

/**
 * Main window start: resumes the stored sign-in when there is one that has not expired.
 * `onResuming` runs just before the request is sent (to start work that the reply will need).
 */
export async function resumeStoredSession(onResuming?: () => void): Promise<void> {
  const token = storedToken();
  if (token === null) return;
  if (storedSessionExpired()) {
    forgetSession();
    return;
  }
  onResuming?.();
  try {
    const snapshot = await hrRequest('resumeSession', { token });
    if (snapshot.sessionToken) rememberSession(snapshot.sessionToken);
    useWorkspaceStore.getState().setData(snapshot);
  } catch {
    forgetSession();
  }
}

/**
 * Kiosk window start: works under the main window's current session, or resumes the stored
 * token. The stored keys belong to the main window and are left alone here.
 */
export async function startKioskSession(): Promise<void> {
  try {
    useWorkspaceStore.getState().setData(await hrRequest('snapshot'));
    return;
  } catch {
    // Fall back to the remembered sign-in below.
  }
  const token = storedToken();
  if (token === null) return;
  try {
    useWorkspaceStore.getState().setData(await hrRequest('resumeSession', { token }));
  } catch {
    // The kiosk keeps waiting; the main window's next sign-in lets it start.
  }
}

export async function signIn(email: string, password: string, remember: boolean): Promise<void> {
  const address = email.trim();
  const snapshot = await hrRequest('login', { email: address, password, remember });
  adoptSignIn(snapshot);
  setRememberedEmail(address, remember);
  useWorkspaceStore.getState().setData(snapshot);
}

export async function signUp(name: string, email: string, password: string, company: string): Promise<void> {
  const snapshot = await hrRequest('signup', { name, email, password, company });
  adoptSignIn(snapshot);
  useWorkspaceStore.getState().setData(snapshot);
}

function adoptSignIn(snapshot: Snapshot): void {
  rememberSession(snapshot.sessionToken);
}

/**
 * Sign-out: the stored keys go first; when the service refuses, the failure shows as a toast
 * and the workspace stays open.
 */
export async function signOut(onSignedOut: () => void): Promise<void> {
  const token = storedToken();
  forgetSession();
  try {
    await hrRequest('logout', token === null ? {} : { token });
  } catch (failure) {
    useWorkspaceStore.getState().notify(String(failure), true);
    return;
  }
  useWorkspaceStore.getState().setData(null);
  onSignedOut();
}
