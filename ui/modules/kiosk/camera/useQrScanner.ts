// Decodes QR codes from the live camera picture. The engine has no built-in barcode detector, so
// frames go through jsQR (normal and inverted codes) on a 100 ms timer: timers keep running where
// animation frames stop (a kiosk window in the background still scans).
import jsQR from 'jsqr';
import { type RefObject, useEffect, useRef } from 'react';

export const scanIntervalMs = 100;
const longestSide = 480;

export function useQrScanner(video: RefObject<HTMLVideoElement | null>, active: boolean, onText: (text: string) => void): void {
  const handler = useRef(onText);
  handler.current = onText;
  useEffect(() => {
    if (!active) return;
    const canvas = document.createElement('canvas');
    const context = canvas.getContext('2d', { willReadFrequently: true });
    let decoding = false;
    const timer = setInterval(() => {
      const element = video.current;
      if (decoding || !context || !element || element.readyState < 2 || element.videoWidth === 0) return;
      decoding = true;
      try {
        const scale = Math.min(1, longestSide / Math.max(element.videoWidth, element.videoHeight));
        const width = Math.max(1, Math.round(element.videoWidth * scale));
        const height = Math.max(1, Math.round(element.videoHeight * scale));
        if (canvas.width !== width) canvas.width = width;
        if (canvas.height !== height) canvas.height = height;
        context.drawImage(element, 0, 0, width, height);
        const frame = context.getImageData(0, 0, width, height);
        const code = jsQR(frame.data, width, height, { inversionAttempts: 'attemptBoth' });
        const text = code?.data.trim();
        if (text) handler.current(text);
      } catch {
        // A frame that cannot be read is skipped.
      } finally {
        decoding = false;
      }
    }, scanIntervalMs);
    return () => clearInterval(timer);
  }, [video, active]);
}
