// The kiosk's emergency PIN, kept on this device. Until someone sets their own, the factory PIN
// is in force; it is public (every installation has it), so it never unlocks anything by itself.
import { readText, removeKey, writeText } from './storage';

export const kioskPinKey = 'nuvelo_emergency_punch_pin';
/** The factory PIN: the value the setting has before anyone chose one. */
export const defaultKioskPin = '2580';

const pinPattern = /^\d{4,6}$/;

/** True for 4 to 6 digits. */
export function isValidKioskPin(pin: string): boolean {
  return pinPattern.test(pin);
}

/** The PIN in force: the stored one when valid, else the factory PIN. */
export function currentKioskPin(): string {
  const stored = readText(kioskPinKey);
  return stored !== null && isValidKioskPin(stored) ? stored : defaultKioskPin;
}

/** True while no PIN of the organization's own is in force. */
export function isFactoryKioskPin(): boolean {
  return currentKioskPin() === defaultKioskPin;
}

/** Whether `entered` (trimmed) is the PIN in force. */
export function matchesKioskPin(entered: string): boolean {
  return entered.trim() === currentKioskPin();
}

/** Stores a new PIN; true only when it is valid and reads back from storage as written. */
export function setKioskPin(pin: string): boolean {
  if (!isValidKioskPin(pin)) return false;
  writeText(kioskPinKey, pin);
  return readText(kioskPinKey) === pin;
}

/** Returns to the factory PIN; true when nothing of the old PIN is left in storage. */
export function resetKioskPin(): boolean {
  removeKey(kioskPinKey);
  return readText(kioskPinKey) === null;
}
