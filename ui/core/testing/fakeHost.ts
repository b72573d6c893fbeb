import type { Envelope, NuveloHost, WindowLabel } from '../host';

export interface SentRequest {
  method: string;
  payload: unknown;
}

type Responder = (method: string, payload: unknown) => Envelope | Promise<Envelope>;

/** Documents handed to the fake host's print service, in order. */
export const printedDocuments: string[] = [];

/**
 * A scripted desktop host that records what the page sends. Its print service records the
 * document and answers `printOutcome` ("printed" unless a test sets another, or an Error to fail).
 */
export function installFakeHost(
  respond: Responder,
  label: WindowLabel = 'main',
  printOutcome: 'printed' | 'cancelled' | Error = 'printed',
): SentRequest[] {
  const sent: SentRequest[] = [];
  printedDocuments.length = 0;
  const host: NuveloHost = {
    desktop: true,
    label,
    request: async (method, payload) => {
      sent.push({ method, payload });
      return respond(method, payload);
    },
    print: async (html) => {
      printedDocuments.push(html);
      if (printOutcome instanceof Error) throw printOutcome;
      return printOutcome;
    },
  };
  window.nuveloHost = host;
  return sent;
}

export const ok = (data: unknown): Envelope => ({ ok: true, data });
export const fail = (error: string): Envelope => ({ ok: false, error });
