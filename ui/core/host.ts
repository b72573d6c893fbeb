// The desktop host injects `window.nuveloHost` before any page script runs. Outside the host
// (a plain browser, tests) it is absent and the client runs without a workspace.

export type WindowLabel = 'main' | 'kiosk' | 'splashscreen';
export type WindowKind = WindowLabel | 'browser';

export type Envelope = { ok: true; data: unknown } | { ok: false; error: string };

export interface NuveloHost {
  readonly desktop: true;
  readonly label: WindowLabel;
  /** The `hr_request` channel: resolves with the request envelope. */
  request(method: string, payload: unknown): Promise<Envelope>;
  /**
   * Prints a complete HTML document through the system print dialog: "printed", or "cancelled"
   * when the user closed the dialog; rejects when the document could not be printed.
   */
  print(html: string): Promise<'printed' | 'cancelled'>;
}

declare global {
  interface Window {
    nuveloHost?: NuveloHost;
  }
}

const labels: readonly string[] = ['main', 'kiosk', 'splashscreen'];

/** The host object, or undefined outside the desktop application. */
export function desktopHost(): NuveloHost | undefined {
  const host = typeof window === 'undefined' ? undefined : window.nuveloHost;
  return host && host.desktop === true ? host : undefined;
}

export function isDesktop(): boolean {
  return desktopHost() !== undefined;
}

/** The window this page runs in, as named by the host; `browser` when it cannot say. */
export function windowKind(): WindowKind {
  const host = desktopHost();
  if (!host || !labels.includes(host.label)) return 'browser';
  return host.label;
}
