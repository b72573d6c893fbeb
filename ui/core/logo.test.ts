import { describe, expect, it } from 'vitest';
import { normalizeLogo } from './logo';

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
