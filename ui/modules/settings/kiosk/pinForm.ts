import { isValidKioskPin, matchesKioskPin } from '../../../core/kioskPin';

export const pinNotSaved = 'Could not save the PIN on this device.';

export interface PinChange {
  current: string;
  next: string;
  confirm: string;
}

/** The first reason a PIN change cannot go ahead, in the order the form checks them; null when it can. */
export function pinChangeProblem({ current, next, confirm }: PinChange): string | null {
  if (!matchesKioskPin(current)) return 'Current Emergency PIN is incorrect.';
  if (!isValidKioskPin(next)) return 'New Emergency PIN must be 4 to 6 numeric digits.';
  if (confirm !== next) return 'New PIN and confirmation PIN do not match.';
  return null;
}

/** What a PIN field keeps of typed text: digits only, at most six. */
export function pinDigits(text: string): string {
  return text.replace(/\D/g, '').slice(0, 6);
}
