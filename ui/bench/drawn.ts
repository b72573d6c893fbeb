// When a screen has been drawn: the first frame painted after an element matching the selector is
// in the document, and the frame after the last change of the document once it settles.

/** Resolves after the next frame has been painted, with the time the paint was done. */
export function afterNextPaint(): Promise<number> {
  return new Promise((resolve) => {
    requestAnimationFrame(() => {
      // A message posted from the frame callback runs once the frame has been produced.
      const channel = new MessageChannel();
      channel.port1.onmessage = () => resolve(performance.now());
      channel.port2.postMessage(null);
    });
  });
}

/**
 * Resolves with the paint time after `selector` first matches (checked on every change of the
 * document), or null after `timeoutMs`.
 */
export function whenDrawn(selector: string, timeoutMs = 120_000): Promise<number | null> {
  return new Promise((resolve) => {
    let done = false;
    const finish = (value: number | null) => {
      if (done) return;
      done = true;
      observer.disconnect();
      clearTimeout(timer);
      resolve(value);
    };
    const check = () => {
      if (!done && document.querySelector(selector)) {
        done = true;
        observer.disconnect();
        clearTimeout(timer);
        void afterNextPaint().then(resolve);
      }
    };
    const observer = new MutationObserver(check);
    const timer = setTimeout(() => finish(null), timeoutMs);
    observer.observe(document, { childList: true, subtree: true, attributes: true });
    check();
  });
}

/**
 * Resolves when the document has not changed for `quietMs`, with the paint time after its last
 * change (or `since` when nothing changed).
 */
export function whenSettled(since: number, quietMs = 300, timeoutMs = 60_000): Promise<number> {
  return new Promise((resolve) => {
    let lastPaint = since;
    let pending = 0;
    let quiet: ReturnType<typeof setTimeout> | undefined;
    const started = performance.now();
    const arm = () => {
      if (quiet) clearTimeout(quiet);
      quiet = setTimeout(() => {
        if (pending > 0 && performance.now() - started < timeoutMs) return arm();
        observer.disconnect();
        resolve(lastPaint);
      }, quietMs);
    };
    const observer = new MutationObserver(() => {
      pending++;
      void afterNextPaint().then((at) => {
        pending--;
        lastPaint = Math.max(lastPaint, at);
      });
      arm();
    });
    observer.observe(document, { childList: true, subtree: true, attributes: true, characterData: true });
    arm();
  });
}
