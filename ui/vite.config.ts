import { defineConfig } from 'vitest/config';
import react from '@vitejs/plugin-react';
import { bundleReport } from './scripts/bundleReport.ts';

// The desktop host serves dist/ at app://localhost/ (Chromium 102) with a strict content policy:
// fonts must come from files (no data: URLs), the only inline script is the theme script.
// Tests run west of Greenwich so that date code which leans on UTC midnight shows its fault.
process.env.TZ ??= 'America/Los_Angeles';

export default defineConfig({
  base: './',
  plugins: [react(), bundleReport()],
  build: {
    target: 'chrome102',
    cssTarget: 'chrome102',
    assetsInlineLimit: 0,
    outDir: 'dist',
    emptyOutDir: true,
    chunkSizeWarningLimit: 900,
  },
  test: {
    environment: 'jsdom',
    setupFiles: ['./vitest.setup.ts'],
    include: ['core/**/*.test.{ts,tsx}', 'modules/**/*.test.{ts,tsx}', 'i18n/**/*.test.{ts,tsx}'],
    watch: false,
    // Screens render in jsdom; on a loaded two-core machine one test can take several seconds.
    testTimeout: 20000,
  },
});
