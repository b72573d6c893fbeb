import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createBarcodeReader } from './barcodeReader';

let submitted: string[];
let manual: number;

function reader() {
  return createBarcodeReader({ onSubmit: (text) => submitted.push(text), onManualEntry: () => (manual += 1) });
}

function type(target: ReturnType<typeof reader>, keys: string[], gap: number) {
  for (const key of keys) {
    target.key(key);
    vi.advanceTimersByTime(gap);
  }
}

beforeEach(() => {
  vi.useFakeTimers();
  submitted = [];
  manual = 0;
});
afterEach(() => vi.useRealTimers());

describe('the keyboard-wedge reader', () => {
  it('submits a code typed by a reader, M included, without the manual dialog', () => {
    type(reader(), [...'EMP-0002', 'Enter'], 20);
    vi.advanceTimersByTime(1000);
    expect(submitted).toEqual(['EMP-0002']);
    expect(manual).toBe(0);
  });

  it('opens the manual dialog for an M alone', () => {
    const target = reader();
    target.key('m');
    vi.advanceTimersByTime(79);
    expect(manual).toBe(0);
    vi.advanceTimersByTime(1);
    expect(manual).toBe(1);
  });

  it('keeps an M that follows other keys', () => {
    type(reader(), [...'XM1', 'Enter'], 200);
    expect(submitted).toEqual(['XM1']);
    expect(manual).toBe(0);
  });

  it('forgets keys after half a second of silence', () => {
    const target = reader();
    type(target, [...'EMP'], 20);
    vi.advanceTimersByTime(500);
    type(target, [...'42', 'Enter'], 20);
    expect(submitted).toEqual(['42']);
  });

  it('ignores named keys and an empty Enter', () => {
    type(reader(), ['Shift', 'Tab', 'Enter'], 10);
    expect(submitted).toEqual([]);
  });
});
