import { readText, removeKey, writeText } from '../storage';

// The remembered sign-in of this device: the token and when the device stops offering it.

export const tokenKey = 'nuvelo_session_token';
export const expiryKey = 'nuvelo_session_expiry';
export const rememberedEmailKey = 'nuvelo_remembered_email';
export const sessionLifetimeMs = 604_800_000;

export function storedToken(): string | null {
  return readText(tokenKey);
}

/** Expired only when an expiry is stored and lies in the past; no expiry means not expired. */
export function storedSessionExpired(now = Date.now()): boolean {
  const expiry = readText(expiryKey);
  if (expiry === null) return false;
  return Number(expiry) < now;
}

export function forgetSession(): void {
  removeKey(tokenKey);
  removeKey(expiryKey);
}

/** Stores the reply's token with a fresh 7-day expiry, or forgets the stored one when there is none. */
export function rememberSession(token: string | null | undefined, now = Date.now()): void {
  if (typeof token === 'string' && token.length > 0) {
    writeText(tokenKey, token);
    writeText(expiryKey, String(now + sessionLifetimeMs));
  } else {
    forgetSession();
  }
}

export function rememberedEmail(): string {
  return readText(rememberedEmailKey) ?? '';
}

export function setRememberedEmail(email: string, remember: boolean): void {
  if (remember) writeText(rememberedEmailKey, email);
  else removeKey(rememberedEmailKey);
}
