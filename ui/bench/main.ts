// The client application as the desktop host serves it, plus a handle on its workspace store,
// the pieces of whole replies it took, the bridge's request marks and paint helpers, for the
// end-to-end benchmarks (built into dist-bench/, never into the shipped bundle).
import { lastMark, marks } from './trace';
import '../core/main.tsx';
import { workspaceStore } from '../core/workspaceStore';
import { afterNextPaint, whenDrawn, whenSettled } from './drawn';

declare global {
  interface Window {
    nuveloBench?: {
      workspaceStore: typeof workspaceStore;
      replies: string[];
      marks: typeof marks;
      lastMark: typeof lastMark;
      afterNextPaint: typeof afterNextPaint;
      whenDrawn: typeof whenDrawn;
      whenSettled: typeof whenSettled;
      overviewSelector: string;
      /** The paint after the overview first appeared in this page, and when the store first held data. */
      startDrawn: Promise<number | null>;
      firstStoredAt: number | null;
    };
  }
}

// The pieces of whole replies the page took: the URLs read through the app scheme and one entry
// per part of a packed reply (a change that came as a delta takes none).
const replies: string[] = [];
const traced = window.nuveloTrace;
window.nuveloTrace = (event, callId, method) => {
  if (event === 'part') replies.push(`part of call ${callId}`);
  traced?.(event, callId, method);
};
const open = XMLHttpRequest.prototype.open;
XMLHttpRequest.prototype.open = function openCounted(
  this: XMLHttpRequest,
  method: string,
  url: string | URL,
  async: boolean = true,
  username?: string | null,
  password?: string | null,
) {
  const text = String(url);
  if (text.includes('/__nuvelo/reply/')) replies.push(text);
  open.call(this, method, url, async, username, password);
};

// The overview's root; the page heading stands in while its screen is a placeholder.
const overviewSelector = '[data-screen="overview"], .shell .screen .page-heading';

const bench = {
  workspaceStore,
  replies,
  marks,
  lastMark,
  afterNextPaint,
  whenDrawn,
  whenSettled,
  overviewSelector,
  startDrawn: whenDrawn(overviewSelector, 600_000),
  firstStoredAt: null as number | null,
};
const stopWatching = workspaceStore.subscribe((state) => {
  if (state.data && bench.firstStoredAt === null) {
    bench.firstStoredAt = performance.now();
    stopWatching();
  }
});
window.nuveloBench = bench;
