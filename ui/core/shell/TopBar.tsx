import { Compass, Keyboard } from 'lucide-react';
import { useTranslation } from 'react-i18next';
import { useLocation } from 'react-router';
import { ThemeSwitch } from '../components/ThemeSwitch';
import type { SessionUser } from '../snapshot';
import { dragArea } from '../window/dragArea';
import { WindowControls } from '../window/WindowControls';
import { breadcrumbLabel } from './navigation';
import { useShellStore } from './shellStore';

export interface TopBarProps {
  user: SessionUser;
  onSignOut(): void;
}

export function TopBar({ user, onSignOut }: TopBarProps) {
  const { t } = useTranslation();
  const { pathname } = useLocation();
  const setShell = useShellStore((state) => state.set);
  return (
    <header className="topbar" {...dragArea()}>
      <p className="breadcrumb">
        <span>{t('Workspace')}</span>
        <span aria-hidden="true">/</span>
        <strong>{t(breadcrumbLabel(pathname))}</strong>
      </p>
      <div className="topbar-actions">
        <ThemeSwitch />
        <button
          type="button"
          className="button ghost small"
          data-tour="tour-guide"
          title="System Overview & Interactive Guide"
          onClick={() => setShell({ tourOpen: true })}
        >
          <Compass size={15} aria-hidden="true" />
          {t('Guide')}
        </button>
        <button
          type="button"
          className="button ghost small"
          title="Keyboard Shortcuts (? or F1)"
          onClick={() => setShell({ shortcutsOpen: true })}
        >
          <Keyboard size={15} aria-hidden="true" />
          {t('Shortcuts')}
        </button>
        <span className="user-initial" title={user.name}>
          {user.name.charAt(0).toUpperCase()}
        </span>
        <a
          href="#/"
          className="sign-out-link"
          onClick={(event) => {
            event.preventDefault();
            onSignOut();
          }}
        >
          {t('Sign out')}
        </a>
        <WindowControls />
      </div>
    </header>
  );
}
