// When the guided tour opens without being asked: once per sign-in, 750 ms after the shell
// first shows, for a user who has not closed it before; and the window event that opens it at
// its first step. Nothing opens over the punch kiosk.
import { useEffect } from 'react';
import { readText } from '../storage';
import { useWorkspaceStore } from '../workspaceStore';
import { useShellStore } from './shellStore';

export const tourOpenEvent = 'open-onboarding-tour';
export const tourAutoOpenDelayMs = 750;

export function tutorialSeenKey(userId: string): string {
  return `nuvelo_tutorial_seen_${userId}`;
}

/** True while the window's route is the punch kiosk. */
export function onKioskRoute(): boolean {
  const route = window.location.hash.replace(/^#/, '').split('?')[0];
  return route === '/kiosk';
}

/** Opens the tour at its first step (the window event); ignored over the kiosk. */
export function openTourFromStart(): void {
  if (onKioskRoute()) return;
  useShellStore.getState().set({ tourOpen: true, tourFromStart: true });
}

// The user the tour already opened for by itself in this sign-in. Kept in memory because the
// seen key may fail to write (full storage), and the tour must not reopen with every snapshot.
let autoOpenedFor: string | null = null;

useWorkspaceStore.subscribe((state) => {
  if (!state.data) autoOpenedFor = null;
});

function unseen(userId: string): boolean {
  return autoOpenedFor !== userId && readText(tutorialSeenKey(userId)) === null;
}

/** Opens the tour by itself for `userId` when the shell shows; the timer dies with the shell. */
export function useTourAutoOpen(userId: string): void {
  useEffect(() => {
    if (!unseen(userId)) return undefined;
    const timer = setTimeout(() => {
      if (!unseen(userId) || onKioskRoute()) return;
      autoOpenedFor = userId;
      useShellStore.getState().set({ tourOpen: true, tourFromStart: true });
    }, tourAutoOpenDelayMs);
    return () => clearTimeout(timer);
  }, [userId]);
}
