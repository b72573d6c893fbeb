// The host's update replies and facts about the machine the panel shows.
import { isRecord } from '../../../core/storage';

export interface UpdateCheckResult {
  currentVersion: string | null;
  available: boolean;
  version: string | null;
  notes: string;
}

/** Reads a `checkForUpdates` reply; members of the wrong type count as absent. */
export function readCheckResult(reply: unknown): UpdateCheckResult {
  const data = isRecord(reply) ? reply : {};
  const text = (value: unknown) => (typeof value === 'string' && value !== '' ? value : null);
  return {
    currentVersion: text(data.currentVersion),
    available: data.available === true,
    version: text(data.version),
    notes: typeof data.notes === 'string' ? data.notes : '',
  };
}

/** True when an `installUpdate` reply says there was nothing to install. */
export function nothingInstalled(reply: unknown): boolean {
  return isRecord(reply) && reply.installed === false;
}

/** "Linux x86_64 · Qt WebEngine", from what the web engine reports about its machine. */
export function runtimeDescription(userAgent: string): string {
  const system = /\(([^)]*)\)/.exec(userAgent)?.[1] ?? '';
  let os = 'Unknown system';
  if (/Windows/.test(system)) os = 'Windows';
  else if (/Mac OS X|Macintosh/.test(system)) os = 'macOS';
  else if (/Linux/.test(system)) os = 'Linux';
  const arch = /x86_64|x64|Win64|amd64/i.test(system)
    ? 'x86_64'
    : /aarch64|arm64/i.test(system)
      ? 'arm64'
      : /i[3-6]86|WOW64|Win32/.test(system)
        ? 'x86'
        : '';
  return `${arch ? `${os} ${arch}` : os} · Qt WebEngine`;
}

/** Hours and minutes of `date` on this device, e.g. 09:05. */
export function clockText(date: Date): string {
  return `${String(date.getHours()).padStart(2, '0')}:${String(date.getMinutes()).padStart(2, '0')}`;
}
