import { desktopHost } from '../host';
import { writeText } from '../storage';

/**
 * Copies a client module's text to the service's workspace store. Sent straight to the host,
 * without the request schemas; a refusal leaves the previous text there, so failures are ignored.
 */
export function saveToWorkspaceStore(key: string, text: string): void {
  const host = desktopHost();
  if (!host) return;
  try {
    host.request('saveStore', { key, data: text }).catch(() => undefined);
  } catch {
    // A host that throws synchronously is treated like a refusal.
  }
}

/** Writes a module's value to local storage (`nuvelo_` + key), then to the workspace store. */
export function persistModule(key: string, value: unknown): void {
  let text: string;
  try {
    text = JSON.stringify(value);
  } catch {
    return;
  }
  writeText(`nuvelo_${key}`, text);
  saveToWorkspaceStore(key, text);
}
