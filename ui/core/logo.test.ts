import { describe, expect, it, vi } from 'vitest';
import { applicationLogoData, normalizeLogo } from './logo';

describe('normalizeLogo', () => {
  it.each([
    ['logo.gif', 'image/gif', 10],
    ['logo.png', 'image/png', 2_097_153],
    ['logo.bmp', '', 10],
  ])('refuses %s (%s, %i bytes)', async (name, type, size) => {
    const file = new File([new Uint8Array(size)], name, { type });
    await expect(normalizeLogo(file)).rejects.toThrow('Choose a PNG, JPG, WebP or SVG image under 2 MB.');
  });

});

describe('applicationLogoData', () => {
  it('reads the logo once for concurrent callers and again after a failed read', async () => {
    const sources: string[] = [];
    vi.stubGlobal(
      'Image',
      class {
        onerror: (() => void) | null = null;
        set src(value: string) {
          sources.push(value);
          setTimeout(() => this.onerror?.(), 0);
        }
      },
    );
    try {
      const first = applicationLogoData();
      expect(applicationLogoData()).toBe(first);
      await expect(first).rejects.toThrow('Could not read this logo.');
      await expect(applicationLogoData()).rejects.toThrow('Could not read this logo.');
      expect(sources).toEqual(['/logo.png', '/logo.png']);
    } finally {
      vi.unstubAllGlobals();
    }
  });
});
