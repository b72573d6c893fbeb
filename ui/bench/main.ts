// The client application as the desktop host serves it, plus a handle on its workspace store
// and the large replies it read whole through the app scheme, for the end-to-end benchmark
// (built into dist-bench/, never into the shipped bundle).
import '../core/main.tsx';
import { workspaceStore } from '../core/workspaceStore';

declare global {
  interface Window {
    nuveloBench?: { workspaceStore: typeof workspaceStore; replies: string[] };
  }
}

// The URLs of whole replies read through the app scheme (a change that came as a delta reads
// none).
const replies: string[] = [];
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

window.nuveloBench = { workspaceStore, replies };
