import jsQR from 'jsqr';
import { PNG } from 'pngjs';
import QRCode from 'qrcode';
import { describe, expect, it } from 'vitest';
import { qrDataUrl } from './qr';

function readPng(dataUrl: string): PNG {
  return PNG.sync.read(Buffer.from(dataUrl.replace(/^data:image\/png;base64,/, ''), 'base64'));
}

const hex = (data: Buffer, at: number) =>
  `#${[...data.subarray(at, at + 3)].map((byte) => byte.toString(16).padStart(2, '0')).join('')}`;

describe('QR images', () => {
  it.each([
    ['the shared look', {}, 1, '#0f172a'],
    ['a badge look with a wider margin and darker ink', { margin: 2, dark: '#090d16' }, 2, '#090d16'],
  ])('%s decodes back to the value, at level H and the asked width', async (_name, look, margin, ink) => {
    const png = readPng(await qrDataUrl('EMP-0001', 300, look));
    expect(png.width).toBe(300);
    expect(jsQR(new Uint8ClampedArray(png.data), png.width, png.height)?.data).toBe('EMP-0001');

    const modules = QRCode.create('EMP-0001', { errorCorrectionLevel: 'H' }).modules.size;
    const moduleWidth = 300 / (modules + 2 * margin);
    // The middle of the top-left finder pattern: ink of the asked colour; the quiet zone: white.
    const finder = Math.floor((margin + 3.5) * moduleWidth);
    expect(hex(png.data, (finder * png.width + finder) * 4)).toBe(ink);
    const quiet = Math.floor((margin - 0.5) * moduleWidth);
    expect(hex(png.data, (finder * png.width + quiet) * 4)).toBe('#ffffff');
  });
});
