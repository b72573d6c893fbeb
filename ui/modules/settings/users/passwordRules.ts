// Client checks of new passwords. Sign-in compares a password exactly as typed, while some
// service methods trim it before storing, so a password with outer spaces could never be typed
// back: such passwords are refused everywhere a new one is chosen.

export const outerSpaceText = 'Password cannot start or end with a space.';

/** True when the text starts or ends with white space. */
export function hasOuterSpace(password: string): boolean {
  return password !== password.trim();
}

export interface OwnPasswordChange {
  current: string;
  next: string;
  confirm: string;
}

/** The first problem of a "Reset My Password" form, in the order it is checked; null when none. */
export function ownPasswordProblem({ current, next, confirm }: OwnPasswordChange): string | null {
  if (next === '') return 'Password cannot be empty.';
  if (hasOuterSpace(next)) return outerSpaceText;
  if (next.length < 6) return 'Password must be at least 6 characters long.';
  if (next !== confirm) return 'Passwords do not match.';
  if (current === '') return 'Current password is required.';
  return null;
}

/** The problem of a new account's first password, or null. */
export function newAccountPasswordProblem(password: string): string | null {
  if (hasOuterSpace(password)) return outerSpaceText;
  if (password.length < 6) return 'Use at least 6 characters';
  return null;
}

/**
 * The password an "Update credentials" form sends: undefined keeps the current one (a blank or
 * all-space field), otherwise the text; outer spaces are a problem.
 */
export function replacementPassword(typed: string): { password?: string; problem?: string } {
  if (typed.trim() === '') return {};
  if (hasOuterSpace(typed)) return { problem: outerSpaceText };
  return { password: typed };
}
