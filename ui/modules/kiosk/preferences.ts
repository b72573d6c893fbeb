// Station preferences kept on this device and shared by both windows, and a hook that follows
// a stored key as the other window changes it.
import { useEffect, useState } from 'react';
import { readText } from '../../core/storage';

export const scanDelayKey = 'nuvelo_kiosk_scan_delay';
export const scanDelays = ['2', '3.5', '5'] as const;
export type ScanDelay = (typeof scanDelays)[number];

export function readScanDelay(text: string | null): ScanDelay {
  return (scanDelays as readonly (string | null)[]).includes(text) ? (text as ScanDelay) : '3.5';
}

/** The stored text of `key`, updated when this window writes it through `write` or another window does. */
export function useStoredText(key: string): [string | null, () => void] {
  const [value, setValue] = useState(() => readText(key));
  useEffect(() => {
    const onStorage = (event: StorageEvent) => {
      if (event.key === null || event.key === key) setValue(readText(key));
    };
    window.addEventListener('storage', onStorage);
    return () => window.removeEventListener('storage', onStorage);
  }, [key]);
  return [value, () => setValue(readText(key))];
}
