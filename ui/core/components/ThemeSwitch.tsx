import { Moon, Sun } from 'lucide-react';
import { useTranslation } from 'react-i18next';
import { chooseTheme } from '../session/themeChoice';
import { useThemeStore } from '../localization/theme';

export function ThemeSwitch() {
  const { t } = useTranslation();
  const theme = useThemeStore((state) => state.theme);
  return (
    <div className="theme-switch" role="group" data-tour="tour-theme">
      <button
        type="button"
        title="Switch to Mac Light"
        aria-pressed={theme === 'light'}
        onClick={() => chooseTheme('light')}
      >
        <Sun size={14} aria-hidden="true" />
        <span>{t('Light')}</span>
      </button>
      <button type="button" title="Switch to Mac Dark" aria-pressed={theme === 'dark'} onClick={() => chooseTheme('dark')}>
        <Moon size={14} aria-hidden="true" />
        <span>{t('Dark')}</span>
      </button>
    </div>
  );
}
