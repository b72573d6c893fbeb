// Signature and seal images go unscaled into printed letters and payslips, which accept only
// plain raster data URLs; anything else is refused before it is read.

export const letterImageTypes = ['image/png', 'image/jpeg', 'image/webp', 'image/gif'] as const;
export const maxLetterImageBytes = 2_097_152;

export type LetterImageKind = 'signature' | 'seal';

const tooLarge: Readonly<Record<LetterImageKind, string>> = {
  signature: 'Signature image must be under 2MB',
  seal: 'Company seal image must be under 2MB',
};

/** Why a chosen file cannot be a signature or seal, or null when it can. */
export function letterImageProblem(file: { type: string; size: number }, kind: LetterImageKind): string | null {
  if (!(letterImageTypes as readonly string[]).includes(file.type)) return 'Please select an image file (PNG, JPG, WebP)';
  if (file.size > maxLetterImageBytes) return tooLarge[kind];
  return null;
}
