import { create } from 'zustand';
import { readText, writeText } from '../storage';

export const minZoom = 80;
export const maxZoom = 130;
export const defaultZoom = 100;
const key = 'nuvelo_ui_text_zoom';

function storedZoom(): number {
  const text = readText(key);
  const value = text === null || text.trim() === '' ? Number.NaN : Number(text);
  return Number.isInteger(value) && value >= minZoom && value <= maxZoom ? value : defaultZoom;
}

export function applyZoom(zoom: number): void {
  const style = document.documentElement.style;
  style.removeProperty('zoom');
  const factor = (zoom / 100).toFixed(2);
  style.setProperty('--font-scale', factor);
  style.setProperty('--ui-zoom', factor);
}

export interface TextZoomState {
  zoom: number;
  setZoom(zoom: number): void;
  increaseZoom(): void;
  decreaseZoom(): void;
  resetZoom(): void;
}

export const useTextZoomStore = create<TextZoomState>()((set, get) => {
  const setZoom = (zoom: number) => {
    const value = Math.round(Math.min(maxZoom, Math.max(minZoom, Number.isFinite(zoom) ? zoom : defaultZoom)));
    writeText(key, String(value));
    set({ zoom: value });
    applyZoom(value);
  };
  return {
    zoom: storedZoom(),
    setZoom,
    increaseZoom: () => setZoom(get().zoom + 5),
    decreaseZoom: () => setZoom(get().zoom - 5),
    resetZoom: () => setZoom(defaultZoom),
  };
});

export const textZoomStore = useTextZoomStore;
