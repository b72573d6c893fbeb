import { beforeEach, describe, expect, it } from 'vitest';
import { installFakeHost, ok } from '../testing/fakeHost';
import { makeSnapshot } from '../testing/snapshot';
import { useWorkspaceStore } from '../workspaceStore';
import { chooseTheme } from './themeChoice';

beforeEach(() => useWorkspaceStore.setState({ data: null, toast: null }));

describe('choosing a theme', () => {
  it.each([
    ['Administrator', ['settings']],
    ['HR Manager', []],
    ['Auditor', []],
  ])('as %s applies it and sends %j', async (role, methods) => {
    const sent = installFakeHost((_method, payload) => ok({ ...makeSnapshot({ role }), settings: payload }));
    useWorkspaceStore.setState({ data: makeSnapshot({ role }) });
    chooseTheme('dark');
    await Promise.resolve();
    expect(document.documentElement.getAttribute('data-theme')).toBe('dark');
    expect(window.localStorage.getItem('theme')).toBe('dark');
    expect(sent.map((request) => request.method)).toEqual(methods);
    expect(useWorkspaceStore.getState().toast).toBeNull();
  });
});
