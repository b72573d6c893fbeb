// The client application as the desktop host serves it, plus a handle on its workspace store
// and the times of the large replies it read, for the end-to-end benchmark (built into
// dist-bench/, never into the shipped bundle).
import '../core/main.tsx';
import { workspaceStore } from '../core/workspaceStore';

/** One large reply read through the app scheme: when it was asked for and when it had arrived. */
export interface ReplyRead {
  url: string;
  opened: number;
  loaded: number | null;
}

declare global {
  interface Window {
    nuveloBench?: { workspaceStore: typeof workspaceStore; replies: ReplyRead[] };
  }
}

// Custom-scheme requests leave no resource timing entries, so the reads are timed here.
const replies: ReplyRead[] = [];
const open = XMLHttpRequest.prototype.open;
XMLHttpRequest.prototype.open = function openTimed(
  this: XMLHttpRequest,
  method: string,
  url: string | URL,
  async: boolean = true,
  username?: string | null,
  password?: string | null,
) {
  const text = String(url);
  if (text.includes('/__nuvelo/reply/')) {
    const read: ReplyRead = { url: text, opened: performance.now(), loaded: null };
    replies.push(read);
    this.addEventListener('readystatechange', () => {
      if (this.readyState === XMLHttpRequest.DONE) read.loaded = performance.now();
    });
  }
  open.call(this, method, url, async, username, password);
};

window.nuveloBench = { workspaceStore, replies };
