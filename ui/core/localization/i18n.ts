import i18next from 'i18next';
import { initReactI18next } from 'react-i18next';
import { english } from '../../i18n/en';
import type { TranslationTable } from '../../i18n/keys';
import type { LanguageCode } from './languages';

// Tables other than English are separate chunks, loaded on first use (dynamic import works
// under the host's scheme; fetch does not). Lookup: current table, then English, then the key.

type Loader = () => Promise<{ table: TranslationTable }>;

const loaders: Record<Exclude<LanguageCode, 'en'>, Loader> = {
  es: () => import('../../i18n/es'),
  fr: () => import('../../i18n/fr'),
  de: () => import('../../i18n/de'),
  zh: () => import('../../i18n/zh'),
  ja: () => import('../../i18n/ja'),
  ko: () => import('../../i18n/ko'),
  ar: () => import('../../i18n/ar'),
  he: () => import('../../i18n/he'),
  hi: () => import('../../i18n/hi'),
  pt: () => import('../../i18n/pt'),
  ru: () => import('../../i18n/ru'),
  it: () => import('../../i18n/it'),
  nl: () => import('../../i18n/nl'),
  si: () => import('../../i18n/si'),
  ta: () => import('../../i18n/ta'),
};

export const i18n = i18next.createInstance();

void i18n.use(initReactI18next).init({
  lng: 'en',
  fallbackLng: 'en',
  resources: { en: { translation: english } },
  keySeparator: false,
  nsSeparator: false,
  returnEmptyString: false,
  returnNull: false,
  interpolation: { escapeValue: false },
  initAsync: false,
});

async function ensureTable(code: LanguageCode): Promise<void> {
  if (code === 'en' || i18n.hasResourceBundle(code, 'translation')) return;
  const { table } = await loaders[code]();
  i18n.addResourceBundle(code, 'translation', table, true, true);
}

let latestRequest = 0;

/** Switches the translation language; when calls overlap, the last one wins. */
export async function switchTranslations(code: LanguageCode): Promise<void> {
  const request = ++latestRequest;
  try {
    await ensureTable(code);
  } catch {
    return; // A table that cannot load leaves the current language in place.
  }
  if (request === latestRequest) await i18n.changeLanguage(code);
}

export function translate(key: string): string {
  return i18n.t(key, { defaultValue: key });
}
