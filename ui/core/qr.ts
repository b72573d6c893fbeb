import QRCode from 'qrcode';

/** Colours and error correction of every QR badge: level H survives a worn or creased card. */
export const qrOptions = { errorCorrectionLevel: 'H', margin: 1, color: { dark: '#0f172a', light: '#ffffff' } } as const;

/** A PNG data URL of the QR code of `value`, `width` pixels wide. */
export function qrDataUrl(value: string, width: number): Promise<string> {
  return QRCode.toDataURL(value, { ...qrOptions, width });
}
