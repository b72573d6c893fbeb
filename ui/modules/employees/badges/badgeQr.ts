import { qrDataUrl, type QrLook } from '../../../core/qr';

/** The lanyard badge's QR code: 500 pixels wide, two modules of quiet zone, near-black ink. */
export const badgeQrPixels = 500;
export const badgeQrLook: QrLook = { margin: 2, dark: '#090d16' };

export function badgeQrDataUrl(code: string, width = badgeQrPixels): Promise<string> {
  return qrDataUrl(code, width, badgeQrLook);
}

/** The bytes of a base64 data URL. */
export function dataUrlBytes(dataUrl: string): Uint8Array {
  const binary = atob(dataUrl.slice(dataUrl.indexOf(',') + 1));
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i += 1) bytes[i] = binary.charCodeAt(i);
  return bytes;
}
