import { describe, expect, it } from 'vitest';
import { nothingInstalled, readCheckResult, runtimeDescription } from './updateCheck';

describe('update replies and runtime facts', () => {
  it.each([
    ['Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 QtWebEngine/6.4.2 Chrome/102.0', 'Linux x86_64 · Qt WebEngine'],
    ['Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 QtWebEngine/6.4.2', 'Windows x86_64 · Qt WebEngine'],
    ['Mozilla/5.0 (X11; Linux aarch64) AppleWebKit/537.36', 'Linux arm64 · Qt WebEngine'],
    ['something else', 'Unknown system · Qt WebEngine'],
  ])('describes %s', (agent, text) => {
    expect(runtimeDescription(agent)).toBe(text);
  });

  it('reads a check reply and ignores members of the wrong type', () => {
    expect(readCheckResult({ currentVersion: '1.0.0', available: true, version: '1.1.0', notes: 'Fixes' })).toEqual({
      currentVersion: '1.0.0',
      available: true,
      version: '1.1.0',
      notes: 'Fixes',
    });
    expect(readCheckResult({ available: 'yes', version: 3 })).toEqual({ currentVersion: null, available: false, version: null, notes: '' });
  });

  it('knows the reply of an install with nothing to install', () => {
    expect(nothingInstalled({ installed: false })).toBe(true);
    expect(nothingInstalled(null)).toBe(false);
  });
});
