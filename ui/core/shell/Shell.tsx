import { useCallback } from 'react';
import { useNavigate } from 'react-router';
import { Toast } from '../components/Toast';
import { ScreenRoutes } from '../routes';
import { signOut } from '../session/session';
import type { Snapshot } from '../snapshot';
import { dragArea } from '../window/dragArea';
import { Footer } from './Footer';
import { GlobalSearch } from './GlobalSearch';
import { NotificationBar } from './NotificationBar';
import { useShellStore } from './shellStore';
import { ShortcutsSheet } from './ShortcutsSheet';
import { Sidebar } from './Sidebar';
import { TopBar } from './TopBar';
import { useShortcuts } from './useShortcuts';

export interface ShellProps {
  data: Snapshot;
}

export function Shell({ data }: ShellProps) {
  const navigate = useNavigate();
  const { searchOpen, shortcutsOpen, set } = useShellStore();
  useShortcuts(data.user.role);
  const onSignOut = useCallback(() => void signOut(() => navigate('/')), [navigate]);

  return (
    <div className="shell" {...dragArea({ maxY: 64, exclude: '.company-button, .nav-item' })}>
      <Sidebar data={data} onSignOut={onSignOut} />
      <div className="shell-main">
        <TopBar user={data.user} onSignOut={onSignOut} />
        <main className="shell-content">
          <NotificationBar data={data} />
          <div className="screen">
            <ScreenRoutes />
          </div>
        </main>
        <Footer />
      </div>
      {searchOpen && <GlobalSearch employees={data.employees} onClose={() => set({ searchOpen: false })} />}
      {shortcutsOpen && (
        <ShortcutsSheet onClose={() => set({ shortcutsOpen: false })} onOpenTour={() => set({ tourOpen: true })} />
      )}
      <Toast />
    </div>
  );
}
