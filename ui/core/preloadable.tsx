import { type ComponentType, type ExoticComponent, lazy, useState } from 'react';

// A function or class component, or one wrapped by memo or forwardRef.
type Drawable<P> = ComponentType<P> | ExoticComponent<P>;

export interface Preloadable<P extends object> {
  /** Draws the component: at once when its chunk is already loaded, otherwise lazily (suspends). */
  Component: ComponentType<P>;
  /** Starts loading the chunk (once); resolves when it is loaded. */
  preload(): Promise<void>;
}

/**
 * A component in a chunk of its own that can be loaded ahead of its first use. A lazy component
 * suspends on its first render even when its chunk is already loaded, and the reveal after a
 * suspension waits for the next commit slot; one whose chunk is loaded draws in the same render.
 * Each mount keeps the form it started with, so a chunk arriving later never remounts it.
 */
export function preloadable<P extends object>(load: () => Promise<{ default: Drawable<P> }>): Preloadable<P> {
  let loaded: Drawable<P> | null = null;
  let loading: Promise<{ default: Drawable<P> }> | null = null;
  const start = (): Promise<{ default: Drawable<P> }> => {
    if (loading === null) {
      const attempt = load().then((module) => {
        loaded = module.default;
        return module;
      });
      // A failed load is tried again on the next use.
      attempt.catch(() => {
        if (loading === attempt) loading = null;
      });
      loading = attempt;
    }
    return loading;
  };
  const Lazy = lazy(start);
  function Preloaded(props: P) {
    const [Chosen] = useState<Drawable<P>>(() => loaded ?? Lazy);
    return <Chosen {...props} />;
  }
  return { Component: Preloaded, preload: () => start().then(() => undefined) };
}
