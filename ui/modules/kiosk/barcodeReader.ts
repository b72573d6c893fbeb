// A USB barcode or RFID reader types the code as keys and presses Enter. The letter M alone
// opens the manual punch dialog, but codes contain M too ("EMP-0001"): an M counts as the
// shortcut only when nothing was typed before it and no key follows within 80 ms (no person
// types that fast; a reader always does).

export const bufferResetMs = 500;
export const shortcutWaitMs = 80;

export interface ReaderHandlers {
  onSubmit(text: string): void;
  onManualEntry(): void;
}

export interface BarcodeReader {
  /** Feeds one key (KeyboardEvent.key); true when the reader used it. */
  key(key: string): boolean;
  dispose(): void;
}

export function createBarcodeReader(handlers: ReaderHandlers): BarcodeReader {
  let buffer = '';
  let resetTimer: ReturnType<typeof setTimeout> | undefined;
  let shortcutTimer: ReturnType<typeof setTimeout> | undefined;
  let pendingM = '';

  const clearReset = () => {
    if (resetTimer !== undefined) clearTimeout(resetTimer);
    resetTimer = undefined;
  };
  const scheduleReset = () => {
    clearReset();
    resetTimer = setTimeout(() => {
      buffer = '';
      resetTimer = undefined;
    }, bufferResetMs);
  };
  // A held-back M followed by another key was part of a code after all.
  const releasePendingM = () => {
    if (shortcutTimer === undefined) return;
    clearTimeout(shortcutTimer);
    shortcutTimer = undefined;
    buffer += pendingM;
    pendingM = '';
  };

  return {
    key(key) {
      if (key === 'Enter') {
        releasePendingM();
        const text = buffer.trim();
        buffer = '';
        clearReset();
        if (text) handlers.onSubmit(text);
        return text.length > 0;
      }
      if (key.length !== 1) return false;
      releasePendingM();
      if ((key === 'm' || key === 'M') && buffer === '') {
        pendingM = key;
        shortcutTimer = setTimeout(() => {
          shortcutTimer = undefined;
          pendingM = '';
          handlers.onManualEntry();
        }, shortcutWaitMs);
        scheduleReset();
        return true;
      }
      buffer += key;
      scheduleReset();
      return true;
    },
    dispose() {
      clearReset();
      if (shortcutTimer !== undefined) clearTimeout(shortcutTimer);
      shortcutTimer = undefined;
    },
  };
}
