/*
 * The checks that guard the way out of the kiosk (and its staff-only corners): the account
 * password or a PIN of the organization's own. The factory PIN is the same on every
 * installation, so it never opens anything; failures of both dialogs in both windows share one
 * count and one lockout, and no sign-in is attempted while locked (the service's own sign-in
 * throttle would otherwise lock the account out).
 */
import { defaultKioskPin, isFactoryKioskPin, matchesKioskPin } from '../../core/kioskPin';
import { hrRequest } from '../../core/request/hrRequest';
import { useWorkspaceStore } from '../../core/workspaceStore';
import { lockedMessage, lockedSeconds, newLockoutMessage, recordFailure, recordSuccess } from './lockout';
import { playErrorTone, playSuccessTone } from './tones';

export const factoryPinRefusal = 'Set your own kiosk PIN in Settings first; until then unlock with the account password.';
export const emptyEntry = 'Please enter your account password or Kiosk Security PIN.';
export const wrongEntry = 'Incorrect password or Kiosk PIN.';
export const wrongPunchPin = 'Incorrect Emergency Authorization PIN. Please check with your administrator.';

export type Verdict = { ok: true; by: 'pin' | 'password' } | { ok: false; message: string };

function refused(message: string, counts: boolean): Verdict {
  playErrorTone();
  if (counts) {
    const locked = recordFailure();
    if (locked > 0) return { ok: false, message: newLockoutMessage(locked) };
  }
  return { ok: false, message };
}

/** The unlock check: a custom PIN, else the signed-in account's password. */
export async function verifyStaff(entry: string): Promise<Verdict> {
  const locked = lockedSeconds();
  if (locked > 0) return { ok: false, message: lockedMessage(locked) };
  if (!entry.trim()) return { ok: false, message: emptyEntry };
  if (entry.trim() === defaultKioskPin && isFactoryKioskPin()) return refused(factoryPinRefusal, true);
  if (matchesKioskPin(entry)) {
    recordSuccess();
    playSuccessTone();
    return { ok: true, by: 'pin' };
  }
  const email = useWorkspaceStore.getState().data?.user.email;
  if (!email) return { ok: false, message: 'No authenticated user session found.' };
  try {
    const snapshot = await hrRequest('login', { email, password: entry, remember: false });
    recordSuccess();
    useWorkspaceStore.getState().setData(snapshot);
    playSuccessTone();
    return { ok: true, by: 'password' };
  } catch (failure) {
    const text = failure instanceof Error ? failure.message : '';
    return refused(text.includes('Too many attempts') ? text : wrongEntry, true);
  }
}

/** The emergency punch's PIN check. */
export function verifyPunchPin(pin: string): Verdict {
  const locked = lockedSeconds();
  if (locked > 0) return { ok: false, message: lockedMessage(locked) };
  if (isFactoryKioskPin()) return refused(factoryPinRefusal, false);
  if (!matchesKioskPin(pin)) return refused(wrongPunchPin, true);
  recordSuccess();
  return { ok: true, by: 'pin' };
}
