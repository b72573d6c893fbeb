import { Moon, Sun } from 'lucide-react';
import { useTranslation } from 'react-i18next';
import { chooseTheme } from '../session/themeChoice';
import { type Theme, useThemeStore } from '../localization/theme';

export interface ThemeSwitchProps {
  /** Changes the theme of this device only, without saving the workspace theme (the kiosk). */
  local?: boolean;
}

export function ThemeSwitch({ local = false }: ThemeSwitchProps) {
  const { t } = useTranslation();
  const theme = useThemeStore((state) => state.theme);
  const choose = (next: Theme) => (local ? useThemeStore.getState().setTheme(next) : chooseTheme(next));
  return (
    <div className="theme-switch" role="group" data-tour="tour-theme">
      <button
        type="button"
        title="Switch to Mac Light"
        aria-pressed={theme === 'light'}
        onClick={() => choose('light')}
      >
        <Sun size={14} aria-hidden="true" />
        <span>{t('Light')}</span>
      </button>
      <button type="button" title="Switch to Mac Dark" aria-pressed={theme === 'dark'} onClick={() => choose('dark')}>
        <Moon size={14} aria-hidden="true" />
        <span>{t('Dark')}</span>
      </button>
    </div>
  );
}
