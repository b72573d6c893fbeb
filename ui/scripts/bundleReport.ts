import { gzipSync } from 'node:zlib';
import type { Plugin } from 'vite';

interface ChunkLike {
  type: 'chunk';
  code: string;
  isEntry: boolean;
  imports: string[];
}

type OutputLike = ChunkLike | { type: 'asset'; fileName: string; source: string | Uint8Array };

const inlineScript = /<script\b(?![^>]*\bsrc=)[^>]*>/gi;

// Prints the gzip size of the JavaScript the page loads before any lazy screen, and refuses a
// page document with an inline script other than the hashed theme script.
export function bundleReport(): Plugin {
  return {
    name: 'nuvelo-bundle-report',
    apply: 'build',
    writeBundle(_options, bundle) {
      const outputs = bundle as unknown as Record<string, OutputLike>;
      const initial = new Set<string>();
      const visit = (name: string): void => {
        const item = outputs[name];
        if (!item || item.type !== 'chunk' || initial.has(name)) return;
        initial.add(name);
        item.imports.forEach(visit);
      };
      for (const [name, item] of Object.entries(outputs)) {
        if (item.type === 'chunk' && item.isEntry) visit(name);
      }
      let raw = 0;
      let gzip = 0;
      for (const name of initial) {
        const item = outputs[name];
        if (item?.type !== 'chunk') continue;
        raw += Buffer.byteLength(item.code);
        gzip += gzipSync(item.code, { level: 9 }).length;
      }
      const kb = (n: number): string => (n / 1024).toFixed(1);
      console.log(`\nInitial JavaScript (gzip): ${kb(gzip)} kB (${kb(raw)} kB raw, ${initial.size} file(s))`);

      const page = outputs['index.html'];
      if (page?.type === 'asset') {
        const html = String(page.source);
        const scripts = html.match(inlineScript) ?? [];
        if (scripts.length !== 1 || !/id="nuvelo-theme"/.test(scripts[0] ?? '')) {
          this.error('index.html must hold exactly one inline script, <script id="nuvelo-theme">');
        }
      }
    },
  };
}
