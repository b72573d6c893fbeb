// Profile photos: the largest centred square of the picture, 256 x 256, as a JPEG data URL.
import { decodeImage, readAsDataUrl } from '../../../core/logo';

export const maxPhotoBytes = 8_388_608;
export const photoTooLarge = 'Image is too large. Please select an image under 8MB.';
export const photoNotImage = 'Please select an image file (PNG, JPG, or WebP)';

/** Why a chosen file cannot be a photo, or null when it can be tried. */
export function photoRefusal(file: { size: number; type: string }): string | null {
  if (file.size > maxPhotoBytes) return photoTooLarge;
  if (!file.type.startsWith('image/')) return photoNotImage;
  return null;
}

/** The cropped photo; rejects with the message to show. */
export async function cropAvatar(file: Blob, size = 256): Promise<string> {
  const image = await decodeImage(await readAsDataUrl(file, 'Failed to read file'), 'Failed to load image');
  const canvas = document.createElement('canvas');
  canvas.width = size;
  canvas.height = size;
  const context = canvas.getContext('2d');
  if (!context) throw new Error('Canvas context not available');
  try {
    const side = Math.min(image.naturalWidth, image.naturalHeight);
    const left = (image.naturalWidth - side) / 2;
    const top = (image.naturalHeight - side) / 2;
    context.fillStyle = '#ffffff';
    context.fillRect(0, 0, size, size);
    context.drawImage(image, left, top, side, side, 0, 0, size, size);
    return canvas.toDataURL('image/jpeg', 0.88);
  } catch {
    throw new Error('Failed to process image');
  }
}
