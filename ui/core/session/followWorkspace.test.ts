import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { useModuleStore } from '../stores/moduleStore';
import { installFakeHost, ok } from '../testing/fakeHost';
import { makeSnapshot } from '../testing/snapshot';
import { useWorkspaceStore } from '../workspaceStore';
import { followWorkspace } from './followWorkspace';

const root = document.documentElement;
let stop: () => void = () => undefined;

function snapshotWith(settings: Record<string, unknown>, store: Record<string, string> = {}) {
  const base = makeSnapshot();
  return { ...base, settings: { ...base.settings, ...settings }, store };
}

beforeEach(() => {
  useWorkspaceStore.setState({ data: null });
  useModuleStore.setState({ expenses: [], assets: [], onboarding: [] });
  root.removeAttribute('data-theme');
  stop = followWorkspace();
});
afterEach(() => stop());

describe('applying each snapshot', () => {
  it('sets the accent, restores the module lists and applies the workspace theme when it changes', () => {
    const expenses = JSON.stringify([{ id: 'exp-1', amount: 5 }]);
    useWorkspaceStore.getState().setData(snapshotWith({ accent: 'rose', theme: 'dark' }, { expenses }));
    expect(root.dataset.accent).toBe('rose');
    expect(root.getAttribute('data-theme')).toBe('dark');
    expect(window.localStorage.getItem('theme')).toBe('dark');
    expect(useModuleStore.getState().expenses).toEqual(JSON.parse(expenses));

    // The same workspace theme again leaves a local switch alone.
    root.setAttribute('data-theme', 'light');
    useWorkspaceStore.getState().setData(snapshotWith({ accent: 'blue', theme: 'dark' }));
    expect(root.getAttribute('data-theme')).toBe('light');
    expect(root.dataset.accent).toBe('blue');

    useWorkspaceStore.getState().setData(snapshotWith({ theme: 'light' }));
    expect(root.getAttribute('data-theme')).toBe('light');
    expect(root.style.background).toBe('rgb(234, 240, 247)');
  });

  it('applies the workspace language only on a device without its own', () => {
    useWorkspaceStore.getState().setData(snapshotWith({ language: 'ta' }));
    expect(window.localStorage.getItem('nuvelo_language')).toBe('ta');
    window.localStorage.setItem('nuvelo_language', 'de');
    useWorkspaceStore.getState().setData(snapshotWith({ language: 'si' }));
    expect(window.localStorage.getItem('nuvelo_language')).toBe('de');
  });

  it('restores no client-kept records in the kiosk window, which receives none', () => {
    installFakeHost(() => ok(null), 'kiosk');
    window.localStorage.setItem('nuvelo_employee_profiles', '{"e1":{"nationalId":"X"}}');
    useWorkspaceStore.getState().setData(snapshotWith({}, { expenses: JSON.stringify([{ id: 'exp-1' }]) }));
    expect(useModuleStore.getState().expenses).toEqual([]);
    expect(window.localStorage.getItem('nuvelo_employee_profiles')).toBe('{"e1":{"nationalId":"X"}}');
    delete window.nuveloHost;
  });
});
