import QRCode from 'qrcode';

/** Colours and error correction of every QR badge: level H survives a worn or creased card. */
export const qrOptions = { errorCorrectionLevel: 'H', margin: 1, color: { dark: '#0f172a', light: '#ffffff' } } as const;

/** What a badge may draw differently: its quiet zone (modules) and its dark colour. */
export interface QrLook {
  margin?: number;
  dark?: string;
}

/** A PNG data URL of the QR code of `value`, `width` pixels wide (level H, dark on white). */
export function qrDataUrl(value: string, width: number, look: QrLook = {}): Promise<string> {
  return QRCode.toDataURL(value, {
    ...qrOptions,
    margin: look.margin ?? qrOptions.margin,
    color: { ...qrOptions.color, dark: look.dark ?? qrOptions.color.dark },
    width,
  });
}
