import { beforeEach, describe, expect, it, vi } from 'vitest';
import { translationKeys, untranslatedKeys } from '../../i18n/keys';

async function freshLocalization() {
  vi.resetModules();
  const store = await import('./languageStore');
  const runtime = await import('./i18n');
  const zoom = await import('./textZoomStore');
  return { ...store, ...runtime, ...zoom };
}

const root = document.documentElement;

beforeEach(() => {
  window.localStorage.clear();
  root.removeAttribute('dir');
  root.removeAttribute('lang');
  root.removeAttribute('data-dir');
});

describe('language and direction', () => {
  it.each([
    ['xx', null, 'en', 'ltr'],
    ['ar', null, 'ar', 'rtl'],
    ['ar', 'ltr', 'ar', 'ltr'],
    ['de', 'rtl', 'de', 'rtl'],
  ])('stored language %s with direction %s starts as %s %s', async (language, direction, expectedLanguage, expectedDirection) => {
    window.localStorage.setItem('nuvelo_language', language);
    if (direction) window.localStorage.setItem('nuvelo_layout_dir', direction);
    const { startLocalization, i18n } = await freshLocalization();
    await startLocalization();
    expect(root.lang).toBe(expectedLanguage);
    expect(root.dir).toBe(expectedDirection);
    expect(root.dataset.dir).toBe(expectedDirection);
    expect(i18n.language).toBe(expectedLanguage);
  });

  it('switches to right to left for Hebrew and stores it', async () => {
    const { useLanguageStore, translate } = await freshLocalization();
    await useLanguageStore.getState().setLanguage('he');
    expect(root.dir).toBe('rtl');
    expect(window.localStorage.getItem('nuvelo_layout_dir')).toBe('rtl');
    expect(window.localStorage.getItem('nuvelo_language')).toBe('he');
    expect(translate('Sign out')).toBe('התנתקות');
  });

  it('keeps an explicitly chosen left-to-right layout when Arabic is chosen', async () => {
    const { useLanguageStore } = await freshLocalization();
    useLanguageStore.getState().setLayoutDirection('ltr');
    await useLanguageStore.getState().setLanguage('ar');
    expect(root.dir).toBe('ltr');
    expect(root.lang).toBe('ar');
    expect(window.localStorage.getItem('nuvelo_explicit_rtl')).toBe('true');
  });

  it('ignores a code outside the list', async () => {
    const { useLanguageStore } = await freshLocalization();
    await useLanguageStore.getState().setLanguage('xx');
    expect(window.localStorage.getItem('nuvelo_language')).toBeNull();
    expect(useLanguageStore.getState().currentLanguage).toBe('en');
  });

  it('applies a workspace language only on a device without a stored one', async () => {
    const first = await freshLocalization();
    first.applyWorkspaceLanguage('si');
    await vi.waitFor(() => expect(first.i18n.language).toBe('si'));
    expect(window.localStorage.getItem('nuvelo_language')).toBe('si');

    window.localStorage.setItem('nuvelo_language', 'ta');
    const second = await freshLocalization();
    await second.startLocalization();
    second.applyWorkspaceLanguage('si');
    await Promise.resolve();
    expect(second.useLanguageStore.getState().currentLanguage).toBe('ta');
    expect(window.localStorage.getItem('nuvelo_language')).toBe('ta');
  });

  it('previews a language on one screen without storing it', async () => {
    const { previewLanguage, endLanguagePreview, i18n } = await freshLocalization();
    await previewLanguage('ta');
    expect(i18n.language).toBe('ta');
    expect(window.localStorage.getItem('nuvelo_language')).toBeNull();
    expect(root.dir).not.toBe('rtl');
    await endLanguagePreview();
    expect(i18n.language).toBe('en');
  });

  it('falls back to English for the keys that stay English, and to the key itself', async () => {
    const { useLanguageStore, translate } = await freshLocalization();
    await useLanguageStore.getState().setLanguage('si');
    expect(translate('Company profile')).toBe('Company profile');
    expect(translate('Overview')).toBe('දළ විශ්ලේෂණය');
    expect(translate('Not a key: with. dots')).toBe('Not a key: with. dots');
  });
});

describe('translation tables', () => {
  const codes = ['es', 'fr', 'de', 'zh', 'ja', 'ko', 'ar', 'he', 'hi', 'pt', 'ru', 'it', 'nl', 'si', 'ta'];
  it.each(codes)('%s translates every key but the four English ones', async (code) => {
    const { table } = (await import(`../../i18n/${code}.ts`)) as { table: Record<string, string> };
    const expected = translationKeys.filter((key) => !(untranslatedKeys as readonly string[]).includes(key));
    expect(Object.keys(table).sort()).toEqual([...expected].sort());
    for (const key of expected) expect(table[key]?.trim(), key).toBeTruthy();
    // A table copied from English would be no translation at all.
    const unchanged = expected.filter((key) => table[key] === key && !/^(Tour|Guide|Reset)$/.test(key));
    expect(unchanged.length, unchanged.join(', ')).toBeLessThan(3);
  });
});

describe('text size', () => {
  it.each([
    ['125', 125],
    ['200', 100],
    ['abc', 100],
    ['79', 100],
    ['', 100],
  ])('stored %j starts at %i', async (stored, zoom) => {
    window.localStorage.setItem('nuvelo_ui_text_zoom', stored);
    const { useTextZoomStore } = await freshLocalization();
    expect(useTextZoomStore.getState().zoom).toBe(zoom);
  });

  it('clamps, stores and applies the scale', async () => {
    const { useTextZoomStore } = await freshLocalization();
    const store = useTextZoomStore.getState();
    store.setZoom(200);
    expect(useTextZoomStore.getState().zoom).toBe(130);
    expect(window.localStorage.getItem('nuvelo_ui_text_zoom')).toBe('130');
    useTextZoomStore.getState().increaseZoom();
    expect(useTextZoomStore.getState().zoom).toBe(130);
    for (let i = 0; i < 12; i += 1) useTextZoomStore.getState().decreaseZoom();
    expect(useTextZoomStore.getState().zoom).toBe(80);
    expect(root.style.getPropertyValue('--font-scale')).toBe('0.80');
    expect(root.style.getPropertyValue('--ui-zoom')).toBe('0.80');
    useTextZoomStore.getState().resetZoom();
    expect(root.style.getPropertyValue('--font-scale')).toBe('1.00');
  });
});
