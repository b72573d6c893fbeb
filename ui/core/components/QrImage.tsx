import { useEffect, useState } from 'react';
import { qrDataUrl } from '../qr';

export interface QrImageProps {
  value: string;
  /** Shown width in pixels; the image is drawn at three times that for sharp prints. */
  size?: number;
}

/** The QR code of `value`; a placeholder of the same size shows until it is drawn. */
export function QrImage({ value, size = 140 }: QrImageProps) {
  const [image, setImage] = useState<{ value: string; url: string } | null>(null);
  useEffect(() => {
    let live = true;
    qrDataUrl(value, size * 3)
      .then((url) => live && setImage({ value, url }))
      .catch(() => undefined);
    return () => {
      live = false;
    };
  }, [value, size]);
  if (!image || image.value !== value) {
    return <span className="qr-placeholder" style={{ width: size, height: size }} aria-hidden="true" />;
  }
  return <img className="qr-image" src={image.url} width={size} height={size} alt={`QR Code for ${value}`} />;
}
