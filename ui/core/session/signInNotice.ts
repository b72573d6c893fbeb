import { create } from 'zustand';

// A message for whoever signs in next, shown once on the sign-in screen (for example after a
// restore replaced the workspace and ended the session). The screen clears it when a sign-in
// or sign-up is submitted.

interface SignInNoticeState {
  notice: string | null;
}

export const useSignInNotice = create<SignInNoticeState>()(() => ({ notice: null }));

export function setSignInNotice(notice: string): void {
  useSignInNotice.setState({ notice });
}

export function clearSignInNotice(): void {
  useSignInNotice.setState({ notice: null });
}
