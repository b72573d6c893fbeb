import { act, renderHook } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { useBusyAction } from './useBusyAction';

describe('useBusyAction', () => {
  it('is busy while its action runs, ignores calls meanwhile, and is free again after a failure', async () => {
    const { result } = renderHook(() => useBusyAction());
    let finish: () => void = () => undefined;
    let failNext = false;
    let calls = 0;
    const action = () => {
      calls += 1;
      if (failNext) return Promise.reject(new Error('refused'));
      return new Promise<void>((resolve) => (finish = resolve));
    };
    let first: Promise<void> = Promise.resolve();
    act(() => {
      first = result.current[1](action);
    });
    expect(result.current[0]).toBe(true);
    await act(() => result.current[1](action));
    expect(calls).toBe(1);
    await act(async () => {
      finish();
      await first;
    });
    expect(result.current[0]).toBe(false);
    failNext = true;
    await act(() => expect(result.current[1](action)).rejects.toThrow('refused'));
    expect([calls, result.current[0]]).toEqual([2, false]);
  });
});
