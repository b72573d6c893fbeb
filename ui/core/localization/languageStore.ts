import { create } from 'zustand';
import { readText, writeText } from '../storage';
import { switchTranslations } from './i18n';
import { type Direction, type LanguageCode, isLanguageCode, languageDirection } from './languages';

const languageKey = 'nuvelo_language';
const directionKey = 'nuvelo_layout_dir';
const explicitKey = 'nuvelo_explicit_rtl';

function isDirection(value: unknown): value is Direction {
  return value === 'ltr' || value === 'rtl';
}

/** The language stored on this device, when it names a listed language. */
export function storedLanguage(): LanguageCode | null {
  const code = readText(languageKey);
  return isLanguageCode(code) ? code : null;
}

function initialLanguage(): LanguageCode {
  return storedLanguage() ?? 'en';
}

function initialDirection(language: LanguageCode): Direction {
  const stored = readText(directionKey);
  return isDirection(stored) ? stored : languageDirection(language);
}

export function applyToDocument(language: LanguageCode, direction: Direction): void {
  const root = document.documentElement;
  root.lang = language;
  root.dir = direction;
  root.dataset.dir = direction;
}

export interface LanguageState {
  currentLanguage: LanguageCode;
  layoutDirection: Direction;
  setLanguage(code: string): Promise<void>;
  setLayoutDirection(direction: Direction): void;
}

export const useLanguageStore = create<LanguageState>()((set) => {
  const language = initialLanguage();
  return {
    currentLanguage: language,
    layoutDirection: initialDirection(language),
    setLanguage: async (code) => {
      if (!isLanguageCode(code)) return;
      writeText(languageKey, code);
      let direction = useLanguageStore.getState().layoutDirection;
      // Once the user picked a direction, languages no longer flip the layout.
      if (readText(explicitKey) !== 'true') {
        direction = languageDirection(code);
        writeText(directionKey, direction);
      }
      set({ currentLanguage: code, layoutDirection: direction });
      applyToDocument(code, direction);
      await switchTranslations(code);
    },
    setLayoutDirection: (direction) => {
      writeText(directionKey, direction);
      writeText(explicitKey, 'true');
      set({ layoutDirection: direction });
      applyToDocument(useLanguageStore.getState().currentLanguage, direction);
    },
  };
});

/** Applies the stored language and direction; resolves once the translations are in place. */
export async function startLocalization(): Promise<void> {
  const { currentLanguage, layoutDirection } = useLanguageStore.getState();
  applyToDocument(currentLanguage, layoutDirection);
  await switchTranslations(currentLanguage);
}

/** Shows another language on one screen only: nothing is stored, the direction stays. */
export function previewLanguage(code: LanguageCode): Promise<void> {
  return switchTranslations(code);
}

/** Back to the device's language after a preview. */
export function endLanguagePreview(): Promise<void> {
  return switchTranslations(useLanguageStore.getState().currentLanguage);
}

/** A workspace language applies only on a device that has not chosen one itself. */
export function applyWorkspaceLanguage(code: unknown): void {
  if (storedLanguage() !== null || !isLanguageCode(code)) return;
  void useLanguageStore.getState().setLanguage(code);
}
