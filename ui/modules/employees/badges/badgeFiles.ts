import { safeFileName } from '../../../core/files/fileName';
import type { Employee } from '../../../core/snapshot';

const maxFileName = 255;

/**
 * A file name made of an employee's code and names and a fixed ending ("-qr.png"): every
 * character outside A-Z a-z 0-9 . _ - becomes "-", and the whole stays within 255 characters.
 */
export function employeeFileName(employee: Employee, ending: string): string {
  const stem = safeFileName(`${employee.code}-${employee.firstName}-${employee.lastName}`);
  return stem.slice(0, maxFileName - ending.length) + ending;
}

export const pngFilter = { filterName: 'PNG Image', extension: 'png', mediaType: 'image/png' } as const;
