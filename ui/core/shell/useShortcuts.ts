import { useEffect } from 'react';
import { useNavigate } from 'react-router';
import { toggleTheme } from '../session/themeChoice';
import { openKiosk } from './kioskLaunch';
import { visibleNavItems } from './navigation';
import { useShellStore } from './shellStore';

function inField(target: EventTarget | null): boolean {
  return target instanceof HTMLElement && target.closest('input, textarea, select') !== null;
}

/** The shell's one window-level key handler. */
export function useShortcuts(role: string): void {
  const navigate = useNavigate();
  useEffect(() => {
    const shell = useShellStore.getState;
    const goTo = (path: string) => {
      if (path === '/kiosk') openKiosk(() => navigate('/kiosk'));
      else navigate(path);
    };
    const onKey = (event: KeyboardEvent) => {
      const ctrl = event.ctrlKey || event.metaKey;
      const key = event.key.toLowerCase();
      if (event.key === 'Escape') {
        shell().set({ searchOpen: false, shortcutsOpen: false, newEmployeeOpen: false });
        return;
      }
      if ((event.key === '?' || event.key === 'F1') && !inField(event.target)) {
        event.preventDefault();
        shell().set({ shortcutsOpen: !shell().shortcutsOpen });
        return;
      }
      if (!ctrl) return;
      if (key === 'k') {
        event.preventDefault();
        shell().set({ searchOpen: !shell().searchOpen });
      } else if (key === 'p' && !event.shiftKey) {
        event.preventDefault();
        goTo('/kiosk');
      } else if (key === 'n') {
        event.preventDefault();
        shell().set({ newEmployeeOpen: true });
      } else if (event.shiftKey && (key === 't' || key === 'l')) {
        event.preventDefault();
        toggleTheme();
      } else if (/^Digit[1-9]$/.test(event.code) && !inField(event.target)) {
        const item = visibleNavItems(role)[Number(event.code.slice(5)) - 1];
        if (item) {
          event.preventDefault();
          goTo(item.path);
        }
      }
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [navigate, role]);
}
