import type { Envelope, NuveloHost, WindowLabel } from '../host';

export interface SentRequest {
  method: string;
  payload: unknown;
}

type Responder = (method: string, payload: unknown) => Envelope | Promise<Envelope>;

/** A scripted desktop host that records what the page sends. */
export function installFakeHost(respond: Responder, label: WindowLabel = 'main'): SentRequest[] {
  const sent: SentRequest[] = [];
  const host: NuveloHost = {
    desktop: true,
    label,
    request: async (method, payload) => {
      sent.push({ method, payload });
      return respond(method, payload);
    },
    print: async () => undefined,
  };
  window.nuveloHost = host;
  return sent;
}

export const ok = (data: unknown): Envelope => ({ ok: true, data });
export const fail = (error: string): Envelope => ({ ok: false, error });
