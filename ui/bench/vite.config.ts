import { defineConfig, mergeConfig, type Plugin } from 'vite';
import base from '../vite.config.ts';

// Same build as the shipped bundle, with bench/main.ts as the page's entry, into dist-bench/.
const benchEntry: Plugin = {
  name: 'nuvelo-bench-entry',
  transformIndexHtml: {
    order: 'pre',
    handler: (html) => html.replace('./core/main.tsx', './bench/main.ts'),
  },
};

export default mergeConfig(base, defineConfig({ plugins: [benchEntry], build: { outDir: 'dist-bench' } }));
