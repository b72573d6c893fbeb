// Loaded before the client: records when the page's bridge sends each request and reads its
// reply (window.nuveloTrace, see the host's bridge.js), so the benchmark can time a request the
// client sends by itself, such as the resume at start-up.

export interface TraceMark {
  event: 'request' | 'reply' | 'part' | 'read';
  callId: number;
  method: string;
  at: number;
}

declare global {
  interface Window {
    nuveloTrace?: (event: TraceMark['event'], callId: number, method?: string) => void;
  }
}

export const marks: TraceMark[] = [];
const methods = new Map<number, string>();

window.nuveloTrace = (event, callId, method) => {
  const at = performance.now();
  if (method) methods.set(callId, method);
  marks.push({ event, callId, method: method ?? methods.get(callId) ?? '', at });
  // A long session of the benchmark keeps only recent marks.
  if (marks.length > 2000) marks.splice(0, 1000);
};

/** The latest mark of `event` for `method`, or null. */
export function lastMark(method: string, event: TraceMark['event']): TraceMark | null {
  for (let i = marks.length - 1; i >= 0; i--) {
    const mark = marks[i]!;
    if (mark.method === method && mark.event === event) return mark;
  }
  return null;
}
