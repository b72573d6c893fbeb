import { useEffect, useState } from 'react';
import { qrDataUrl, type QrLook } from '../qr';

export interface QrImageProps {
  value: string;
  /** Shown width in pixels. */
  size?: number;
  /** Drawn width in pixels; three times the shown width unless given, for sharp prints. */
  drawnWidth?: number;
  /** A margin or ink of its own (a badge's); the shared look otherwise. */
  look?: QrLook;
}

/** The QR code of `value`; a placeholder of the same size shows until it is drawn. */
export function QrImage({ value, size = 140, drawnWidth, look }: QrImageProps) {
  const [image, setImage] = useState<{ key: string; url: string } | null>(null);
  const width = drawnWidth ?? size * 3;
  const margin = look?.margin;
  const dark = look?.dark;
  const key = `${value}|${width}|${margin ?? ''}|${dark ?? ''}`;
  useEffect(() => {
    let live = true;
    qrDataUrl(value, width, { margin, dark })
      .then((url) => live && setImage({ key, url }))
      .catch(() => undefined);
    return () => {
      live = false;
    };
  }, [key, value, width, margin, dark]);
  if (!image || image.key !== key) {
    return <span className="qr-placeholder" style={{ width: size, height: size }} aria-hidden="true" />;
  }
  return <img className="qr-image" src={image.url} width={size} height={size} alt={`QR Code for ${value}`} />;
}
