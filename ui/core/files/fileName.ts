/** A file name built from names and codes: every character but A-Z a-z 0-9 . _ - becomes "-". */
export function safeFileName(text: string): string {
  return text.replace(/[^A-Za-z0-9._-]/g, '-');
}
