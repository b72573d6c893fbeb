import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { makeSnapshot } from '../testing/snapshot';
import { useWorkspaceStore } from '../workspaceStore';
import { useShellStore } from './shellStore';
import { openTourFromStart, tourAutoOpenDelayMs, tutorialSeenKey, useTourAutoOpen } from './tourOpening';

function signIn(userId = 'u1') {
  const data = makeSnapshot();
  useWorkspaceStore.setState({ data: { ...data, user: { ...data.user, id: userId } } });
}

function signOut() {
  useWorkspaceStore.setState({ data: null });
}

const tourOpen = () => useShellStore.getState().tourOpen;

beforeEach(() => {
  vi.useFakeTimers();
  signOut();
  useShellStore.getState().set({ tourOpen: false, tourFromStart: false });
  window.location.hash = '#/';
});

afterEach(() => {
  vi.useRealTimers();
});

describe('the tour opening by itself', () => {
  it('opens 750 ms after the shell shows, at the first step, for a user who has not seen it', () => {
    signIn();
    renderHook(() => useTourAutoOpen('u1'));
    act(() => vi.advanceTimersByTime(tourAutoOpenDelayMs - 1));
    expect(tourOpen()).toBe(false);
    act(() => vi.advanceTimersByTime(1));
    expect(useShellStore.getState()).toMatchObject({ tourOpen: true, tourFromStart: true });
  });

  it('stays closed for a user whose seen key is set', () => {
    window.localStorage.setItem(tutorialSeenKey('u1'), 'true');
    signIn();
    renderHook(() => useTourAutoOpen('u1'));
    act(() => vi.advanceTimersByTime(5_000));
    expect(tourOpen()).toBe(false);
  });

  it('opens once per sign-in even when the seen key could not be written, and again after the next sign-in', () => {
    signIn();
    const first = renderHook(() => useTourAutoOpen('u1'));
    act(() => vi.advanceTimersByTime(tourAutoOpenDelayMs));
    useShellStore.getState().set({ tourOpen: false });
    // The shell shows again (back from the kiosk, a new snapshot): no second opening.
    first.unmount();
    renderHook(() => useTourAutoOpen('u1'));
    act(() => vi.advanceTimersByTime(5_000));
    expect(tourOpen()).toBe(false);

    signOut();
    signIn();
    renderHook(() => useTourAutoOpen('u1'));
    act(() => vi.advanceTimersByTime(tourAutoOpenDelayMs));
    expect(tourOpen()).toBe(true);
  });

  it('forgets the pending opening when the shell goes away first (sign-out) and never opens over the kiosk', () => {
    signIn();
    const shell = renderHook(() => useTourAutoOpen('u1'));
    shell.unmount();
    act(() => vi.advanceTimersByTime(5_000));
    expect(tourOpen()).toBe(false);

    renderHook(() => useTourAutoOpen('u1'));
    window.location.hash = '#/kiosk';
    act(() => vi.advanceTimersByTime(tourAutoOpenDelayMs));
    expect(tourOpen()).toBe(false);
  });

  it('closes an open tour on sign-out so that the next sign-in does not find it open', () => {
    signIn();
    useShellStore.getState().set({ tourOpen: true });
    signOut();
    expect(tourOpen()).toBe(false);
  });
});

describe('the window event', () => {
  it.each([
    ['#/user-guide', true],
    ['#/settings?tab=general', true],
    ['#/kiosk', false],
  ])('on %s opens the tour from its first step: %s', (hash, opens) => {
    window.location.hash = hash;
    openTourFromStart();
    expect(useShellStore.getState()).toMatchObject({ tourOpen: opens, tourFromStart: opens });
  });
});
