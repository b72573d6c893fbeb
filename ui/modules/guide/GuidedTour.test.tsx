import { act, fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter, useLocation } from 'react-router';
import { beforeEach, describe, expect, it } from 'vitest';
import { useShellStore } from '../../core/shell/shellStore';
import { makeSnapshot } from '../../core/testing/snapshot';
import { useWorkspaceStore } from '../../core/workspaceStore';
import { guideStart, useGuideState } from './guideState';
import { GuidedTour } from './GuidedTour';

let location = '';
function LocationProbe() {
  const current = useLocation();
  location = current.pathname + current.search;
  return null;
}

/** The shell's way of showing the tour: mounted while `tourOpen`. */
function Host() {
  const { tourOpen, set } = useShellStore();
  return tourOpen ? <GuidedTour onClose={() => set({ tourOpen: false })} /> : null;
}

function renderTour(open: Parameters<ReturnType<typeof useShellStore.getState>['set']>[0] = { tourOpen: true }) {
  useShellStore.getState().set(open);
  return render(
    <MemoryRouter initialEntries={['/']}>
      <Host />
      <LocationProbe />
    </MemoryRouter>,
  );
}

const seen = () => window.localStorage.getItem('nuvelo_tutorial_seen_u1');
const key = (name: string) => act(() => void window.dispatchEvent(new KeyboardEvent('keydown', { key: name })));

beforeEach(() => {
  useWorkspaceStore.setState({ data: makeSnapshot(), toast: null });
  useGuideState.getState().set(guideStart);
  useShellStore.getState().set({ tourOpen: false, tourFromStart: false });
});

describe('tour view', () => {
  it('steps with Next and Back to each step\'s screen, and with the arrow keys without opening screens', () => {
    renderTour();
    expect(screen.getByRole('dialog', { name: 'Real-time Workspace Overview' })).toBeTruthy();
    expect(screen.queryByRole('button', { name: /Back/ })).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Next →' }));
    expect(screen.getByText('Step 2 of 8')).toBeTruthy();
    expect(location).toBe('/employees');
    key('ArrowRight');
    key('ArrowRight');
    expect(screen.getByRole('dialog', { name: 'Punch Kiosk & Webcam Photo Audit' })).toBeTruthy();
    expect(location).toBe('/employees');
    fireEvent.click(screen.getByRole('button', { name: /Back/ }));
    expect(location).toBe('/attendance');
    fireEvent.click(screen.getByRole('button', { name: 'Jump to step 5' }));
    expect(screen.getByRole('dialog', { name: 'Team Leave Calendar' })).toBeTruthy();
    expect(location).toBe('/leave');
    key('ArrowLeft');
    expect(screen.getByText('Step 4 of 8')).toBeTruthy();
  });

  it.each([
    ['Escape', () => key('Escape')],
    ['Skip guide', () => fireEvent.click(screen.getByRole('button', { name: 'Skip guide' }))],
    ['the backdrop', () => fireEvent.click(screen.getByTestId('tour-backdrop'))],
  ])('closes with %s and marks the guide seen', (_name, close) => {
    renderTour();
    close();
    expect(useShellStore.getState().tourOpen).toBe(false);
    expect(seen()).toBe('true');
  });

  it('closes with "Get Started ✓" on the last step', () => {
    useGuideState.getState().set({ step: 7 });
    renderTour();
    fireEvent.click(screen.getByRole('button', { name: 'Get Started ✓' }));
    expect(useShellStore.getState().tourOpen).toBe(false);
    expect(seen()).toBe('true');
  });

  it('resumes where it was, or starts at the first step when asked to', () => {
    useGuideState.getState().set({ step: 4 });
    const { unmount } = renderTour();
    expect(screen.getByText('Step 5 of 8')).toBeTruthy();
    unmount();
    renderTour({ tourOpen: true, tourFromStart: true });
    expect(screen.getByText('Step 1 of 8')).toBeTruthy();
    expect(useShellStore.getState().tourFromStart).toBe(false);
  });

  it('starts afresh after sign-out', () => {
    useGuideState.getState().set({ view: 'hub', step: 5, search: 'payroll' });
    useWorkspaceStore.setState({ data: null });
    expect(useGuideState.getState()).toMatchObject(guideStart);
  });
});

describe('knowledge hub', () => {
  it('searches, shows the chosen article and its route button closes the guide and opens the screen', () => {
    renderTour();
    fireEvent.click(screen.getByRole('button', { name: 'All-in-One Hub' }));
    const hub = screen.getByRole('dialog', { name: 'Nuvelo HR Interactive Guide' });
    expect(hub).toBeTruthy();
    expect(screen.getByRole('heading', { name: 'Architecture, Storage & Data Security' })).toBeTruthy();
    fireEvent.change(screen.getByRole('searchbox', { name: 'Search guide & rules...' }), { target: { value: 'LETTERHEAD' } });
    expect(screen.getByRole('heading', { name: 'Official Document Generator & Letterhead' })).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: /Settings > Letters & Letterhead/ }));
    expect(location).toBe('/settings?tab=documents');
    expect(useShellStore.getState().tourOpen).toBe(false);
    expect(seen()).toBe('true');
  });

  it('keeps its view and search for the next opening and closes with "Close guide"', () => {
    useGuideState.getState().set({ view: 'hub', search: 'kiosk' });
    renderTour();
    expect((screen.getByRole('searchbox') as HTMLInputElement).value).toBe('kiosk');
    fireEvent.click(screen.getByRole('button', { name: 'Close guide' }));
    expect(useShellStore.getState().tourOpen).toBe(false);
    expect(seen()).toBe('true');
  });
});
