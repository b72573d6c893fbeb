import { Languages } from 'lucide-react';
import { useTranslation } from 'react-i18next';
import { useLanguageStore } from '../../../core/localization/languageStore';
import { type Direction, languages } from '../../../core/localization/languages';
import type { Settings } from '../../../core/snapshot';
import { useWorkspaceStore } from '../../../core/workspaceStore';
import { Field, TabHeading } from '../parts';

type WorkspaceLanguage = Settings['language'];

/** Languages the workspace settings document can hold (the rest stay on this device). */
function isWorkspaceLanguage(code: string): code is WorkspaceLanguage {
  return code === 'en' || code === 'si' || code === 'ta';
}

const directionLabels: Readonly<Record<Direction, string>> = {
  ltr: 'Left to right (LTR)',
  rtl: 'Right to left (RTL)',
};

/** "Language": the interface language and the layout direction of this device. */
export function LanguageTab() {
  const { t } = useTranslation();
  const { currentLanguage, layoutDirection, setLanguage, setLayoutDirection } = useLanguageStore();
  const notify = useWorkspaceStore((state) => state.notify);

  const chooseLanguage = (code: string) => {
    const language = languages.find((entry) => entry.code === code);
    if (!language) return;
    void setLanguage(code);
    notify(`Interface language set to ${language.nativeName}`);
    const { data, mutate } = useWorkspaceStore.getState();
    if (data && isWorkspaceLanguage(code)) void mutate('settings', { ...data.settings, language: code });
  };

  const chooseDirection = (direction: Direction) => {
    setLayoutDirection(direction);
    notify(`Layout direction flipped to ${directionLabels[direction]}`);
  };

  return (
    <div className="settings-stack">
      <TabHeading title={t('Workspace settings')} description={t('One place for the details that make your business yours.')} />
      <section className="settings-card">
        <p className="eyebrow">
          <Languages size={14} aria-hidden="true" /> {t('LANGUAGE')}
        </p>
        <div className="settings-grid">
          <Field label={t('Interface language')} help={t('English fallback remains for untranslated descriptions and messages.')}>
            <select value={currentLanguage} onChange={(event) => chooseLanguage(event.target.value)}>
              {languages.map((language) => (
                <option key={language.code} value={language.code}>
                  {`${language.nativeName} (${language.name})${language.direction === 'rtl' ? ' — RTL' : ''}`}
                </option>
              ))}
            </select>
          </Field>
          <Field
            label={t('Layout direction')}
            help={t('Flip the workspace layout independently of its language. This preference stays on this device.')}
          >
            <select value={layoutDirection} onChange={(event) => chooseDirection(event.target.value as Direction)}>
              {(Object.keys(directionLabels) as Direction[]).map((direction) => (
                <option key={direction} value={direction}>
                  {t(directionLabels[direction])}
                </option>
              ))}
            </select>
          </Field>
        </div>
      </section>
      <section className="settings-banner">
        <strong>{t('✦ Local, by design.')}</strong>
        <p>{t('Shop details and bookings stay on this computer. Online booking and automated reminders are not connected.')}</p>
      </section>
    </div>
  );
}
