import { logoUrl } from './components/Logo';

// The company logo is stored as a PNG data URL of at most 320 pixels on its longer side.

const acceptedTypes = ['image/png', 'image/jpeg', 'image/webp', 'image/svg+xml'];
const maxBytes = 2_097_152;
const maxSide = 320;

/** Reads a file unchanged as a data URL; fails with `failureText`. */
export function readAsDataUrl(file: Blob, failureText = 'Could not read the logo.'): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () =>
      typeof reader.result === 'string' ? resolve(reader.result) : reject(new Error(failureText));
    reader.onerror = () => reject(new Error(failureText));
    reader.readAsDataURL(file);
  });
}

/** Decodes an image from a URL (a data URL); fails with `failureText`. */
export function decodeImage(source: string, failureText = 'Could not read this logo.'): Promise<HTMLImageElement> {
  return new Promise((resolve, reject) => {
    const image = new Image();
    image.onload = () => resolve(image);
    image.onerror = () => reject(new Error(failureText));
    image.src = source;
  });
}

/** Redraws an image (data URL) onto a canvas of at most 320 pixels a side; yields a PNG data URL. */
export async function redrawLogo(source: string): Promise<string> {
  const image = await decodeImage(source);
  const width = image.naturalWidth || image.width;
  const height = image.naturalHeight || image.height;
  const scale = Math.min(1, maxSide / Math.max(width, height, 1));
  const canvas = document.createElement('canvas');
  canvas.width = Math.max(1, Math.round(width * scale));
  canvas.height = Math.max(1, Math.round(height * scale));
  const context = canvas.getContext('2d');
  if (!context) throw new Error('Could not read this logo.');
  context.drawImage(image, 0, 0, canvas.width, canvas.height);
  return canvas.toDataURL('image/png');
}

export async function normalizeLogo(file: File): Promise<string> {
  if (!acceptedTypes.includes(file.type) || file.size > maxBytes) {
    throw new Error('Choose a PNG, JPG, WebP or SVG image under 2 MB.');
  }
  return redrawLogo(await readAsDataUrl(file));
}

let applicationLogo: Promise<string> | undefined;

/**
 * The application logo as PNG data, for documents: a printed or saved document carries its
 * images inline. Read once per window; a failed read is tried again on the next call.
 */
export function applicationLogoData(): Promise<string> {
  applicationLogo ??= redrawLogo(logoUrl).catch((failure: unknown) => {
    applicationLogo = undefined;
    throw failure;
  });
  return applicationLogo;
}
