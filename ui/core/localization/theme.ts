import { create } from 'zustand';
import { readText, writeText } from '../storage';

export type Theme = 'light' | 'dark';
export type ThemeMode = Theme | 'system';

const backgrounds: Record<Theme, string> = { light: '#EAF0F7', dark: '#181d28' };

export function platformTheme(): Theme {
  try {
    return window.matchMedia('(prefers-color-scheme: dark)').matches ? 'dark' : 'light';
  } catch {
    return 'light';
  }
}

/** The theme chosen on this device, else the platform's preference. */
export function localTheme(): Theme {
  const stored = readText('theme');
  return stored === 'light' || stored === 'dark' ? stored : platformTheme();
}

/** Paints a theme: the root attribute, the page background and colour scheme, the stored key. */
export function applyTheme(theme: Theme): void {
  const root = document.documentElement;
  root.setAttribute('data-theme', theme);
  for (const element of [root, document.body]) {
    element.style.background = backgrounds[theme];
    element.style.colorScheme = theme;
  }
  writeText('theme', theme);
}

export interface ThemeState {
  theme: Theme;
  /** Applies a theme locally (no workspace request). */
  setTheme(theme: Theme): void;
}

export const useThemeStore = create<ThemeState>()((set) => ({
  theme: localTheme(),
  setTheme: (theme) => {
    applyTheme(theme);
    set({ theme });
  },
}));

/** Applies the workspace's theme setting; "system" reads the platform preference now. */
export function applyWorkspaceTheme(mode: unknown): void {
  const { setTheme } = useThemeStore.getState();
  if (mode === 'light' || mode === 'dark') setTheme(mode);
  else if (mode === 'system') setTheme(platformTheme());
  else setTheme(localTheme());
}
