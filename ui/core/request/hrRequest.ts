import type { z } from 'zod';
import { desktopHost } from '../host';
import type { BootInfo, Snapshot } from '../snapshot';
import { requestSchemas, type Method, type RequestInput } from './schemas';

export const outsideDesktopMessage =
  'Open Nuvelo Human Resource in the desktop application to use the secure local workspace.';

/** A payload refused by its schema; the message is the JSON list of issues. */
export class RequestValidationError extends Error {
  readonly issues: readonly z.core.$ZodIssue[];
  constructor(issues: readonly z.core.$ZodIssue[]) {
    super(JSON.stringify(issues, null, 2));
    this.issues = issues;
  }
}

/** A failure envelope from the service; the message is its text, shown as it is. */
export class ServiceRequestError extends Error {
  constructor(message: string) {
    super(message);
  }
}

type SnapshotMethod = Exclude<
  Method,
  'boot' | 'logout' | 'export' | 'backup' | 'restore' | 'saveFile' | 'pickTextFile' | 'checkForUpdates' | 'installUpdate' | 'restartApp' | 'window'
>;

/** What `data` holds for each method (trusted: it comes from the in-process service). */
export type RequestResult<M extends Method> = M extends 'boot'
  ? BootInfo
  : M extends 'logout' | 'window' | 'restartApp'
    ? null
    : M extends 'export' | 'backup' | 'restore'
      ? { saved: boolean }
      : M extends 'saveFile'
        ? { saved: boolean; path?: string | null }
        : M extends 'pickTextFile'
          ? { picked: boolean; filename?: string; content?: string }
          : M extends SnapshotMethod
            ? Snapshot
            : unknown;

/**
 * Validates `payload` against the method's schema and sends the normalised record over
 * `hr_request`. Fails with the service's text on an error envelope; a failure of the host
 * call itself is passed on unchanged.
 */
export async function hrRequest<M extends Method>(
  method: M,
  payload?: RequestInput<M>,
): Promise<RequestResult<M>> {
  const host = desktopHost();
  if (!host) throw new Error(outsideDesktopMessage);
  const parsed = requestSchemas[method].safeParse(payload ?? {});
  if (!parsed.success) throw new RequestValidationError(parsed.error.issues);
  const reply = await host.request(method, parsed.data);
  if (!reply.ok) throw new ServiceRequestError(reply.error);
  return reply.data as RequestResult<M>;
}

/** Sends a `window` action; the window shell's answer does not matter to any caller. */
export function windowAction(action: RequestInput<'window'>['action']): void {
  hrRequest('window', { action }).catch(() => undefined);
}
