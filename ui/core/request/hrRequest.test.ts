import { describe, expect, it } from 'vitest';
import { fail, installFakeHost, ok } from '../testing/fakeHost';
import { hrRequest, outsideDesktopMessage, RequestValidationError } from './hrRequest';

describe('hrRequest', () => {
  it('fails outside the desktop host without sending anything', async () => {
    await expect(hrRequest('boot')).rejects.toThrow(outsideDesktopMessage);
  });

  it('sends the normalised payload and yields the reply data', async () => {
    const sent = installFakeHost(() => ok({ initialized: true, version: '1.0.0' }));
    await expect(hrRequest('boot')).resolves.toEqual({ initialized: true, version: '1.0.0' });
    await hrRequest('checkForUpdates', {});
    expect(sent).toEqual([
      { method: 'boot', payload: {} },
      { method: 'checkForUpdates', payload: { channel: 'stable' } },
    ]);
  });

  it('sends the settings record without fields it does not list', async () => {
    const sent = installFakeHost(() => ok(null));
    const settings = {
      company: ' Acme ', product: 'Nuvelo Human Resource', currency: 'LKR', timezone: 'Asia/Colombo',
      language: 'en' as const, accent: 'violet' as const, leaveDays: 21, graceMinutes: 10, workdays: [1, 2, 3],
    };
    await hrRequest('settings', { ...settings, secret: 'x' } as typeof settings);
    const payload = sent[0]?.payload as Record<string, unknown>;
    expect(payload.company).toBe('Acme');
    expect(payload).not.toHaveProperty('secret');
  });

  it('refuses an invalid payload with the issues as indented JSON and sends nothing', async () => {
    const sent = installFakeHost(() => ok(null));
    const failure = await hrRequest('login', { email: ' ada@example.com', password: '' }).catch((e: unknown) => e);
    expect(failure).toBeInstanceOf(RequestValidationError);
    const message = (failure as Error).message;
    const issues = JSON.parse(message) as { code: string; path: string[]; message: string }[];
    expect(issues.map((issue) => issue.path)).toEqual([['email'], ['password']]);
    expect(issues.every((issue) => issue.code && issue.message)).toBe(true);
    expect(message).toBe(JSON.stringify(issues, null, 2));
    expect(sent).toEqual([]);
  });

  it('fails with the service text of an error envelope', async () => {
    installFakeHost(() => fail('Email or password is incorrect'));
    await expect(hrRequest('login', { email: 'a@b.co', password: 'x' })).rejects.toThrow(
      'Email or password is incorrect',
    );
  });

  it('passes a failure of the host call on unchanged', async () => {
    const oddity = { reason: 'channel closed' };
    installFakeHost(() => Promise.reject(oddity));
    await expect(hrRequest('boot')).rejects.toBe(oddity);
  });
});
