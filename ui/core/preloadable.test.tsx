import { act, render, screen } from '@testing-library/react';
import { type ComponentType, Suspense, useState } from 'react';
import { describe, expect, it } from 'vitest';
import { preloadable } from './preloadable';

function Counter({ label }: { label: string }) {
  const [count, setCount] = useState(0);
  return (
    <button type="button" onClick={() => setCount(count + 1)}>
      {label} {count}
    </button>
  );
}

// A chunk whose arrival the test decides.
function deferredChunk() {
  let arrive: () => void = () => undefined;
  let fail: (error: Error) => void = () => undefined;
  let calls = 0;
  const load = () => {
    calls += 1;
    return new Promise<{ default: typeof Counter }>((resolve, reject) => {
      arrive = () => resolve({ default: Counter });
      fail = reject;
    });
  };
  return { load, arrive: () => arrive(), fail: (error: Error) => fail(error), calls: () => calls };
}

function draw(Component: ComponentType<{ label: string }>) {
  return render(
    <Suspense fallback={<p>Loading</p>}>
      <Component label="Count" />
    </Suspense>,
  );
}

describe('preloadable', () => {
  it('draws a preloaded component in the first render, without the fallback', async () => {
    const chunk = deferredChunk();
    const { Component, preload } = preloadable(chunk.load);
    const loaded = preload();
    chunk.arrive();
    await loaded;
    draw(Component);
    expect(screen.getByRole('button', { name: 'Count 0' })).toBeTruthy();
    expect(screen.queryByText('Loading')).toBeNull();
    expect(chunk.calls()).toBe(1);
  });

  it('suspends until the chunk arrives when it was not preloaded, loading it once', async () => {
    const chunk = deferredChunk();
    const { Component, preload } = preloadable(chunk.load);
    draw(Component);
    expect(screen.getByText('Loading')).toBeTruthy();
    void preload();
    await act(async () => chunk.arrive());
    expect(await screen.findByRole('button', { name: 'Count 0' })).toBeTruthy();
    expect(chunk.calls()).toBe(1);
  });

  it('keeps a mounted component and its state when it re-renders after the chunk arrived', async () => {
    const chunk = deferredChunk();
    const { Component } = preloadable(chunk.load);
    const { rerender } = draw(Component);
    await act(async () => chunk.arrive());
    const button = await screen.findByRole('button', { name: 'Count 0' });
    act(() => button.click());
    rerender(
      <Suspense fallback={<p>Loading</p>}>
        <Component label="Count" />
      </Suspense>,
    );
    expect(screen.getByRole('button', { name: 'Count 1' })).toBeTruthy();
  });

  it('tries a failed preload again on the next one', async () => {
    const chunk = deferredChunk();
    const { preload } = preloadable(chunk.load);
    const first = preload();
    chunk.fail(new Error('chunk missing'));
    await expect(first).rejects.toThrow('chunk missing');
    const second = preload();
    chunk.arrive();
    await expect(second).resolves.toBeUndefined();
    expect(chunk.calls()).toBe(2);
  });
});
