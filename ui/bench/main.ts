// The client application as the desktop host serves it, plus a handle on its workspace store
// for the end-to-end benchmark (built into dist-bench/, never into the shipped bundle).
import '../core/main.tsx';
import { workspaceStore } from '../core/workspaceStore';

declare global {
  interface Window {
    nuveloBench?: { workspaceStore: typeof workspaceStore };
  }
}

window.nuveloBench = { workspaceStore };
