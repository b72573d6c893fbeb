import { lazy, Suspense, useCallback } from 'react';
import { useNavigate } from 'react-router';
import { Toast } from '../components/Toast';
import { ScreenRoutes } from '../routes';
import { signOut } from '../session/session';
import type { Snapshot } from '../snapshot';
import { dragArea } from '../window/dragArea';
import { BackupViewBanner } from './BackupViewBanner';
import { Footer } from './Footer';
import { GlobalSearch } from './GlobalSearch';
import { NotificationBar } from './NotificationBar';
import { useShellStore } from './shellStore';
import { ShortcutsSheet } from './ShortcutsSheet';
import { Sidebar } from './Sidebar';
import { TopBar } from './TopBar';
import { useTourAutoOpen } from './tourOpening';
import { useShortcuts } from './useShortcuts';

// Overlays the shell opens from anywhere, loaded on first use.
const EmployeeDialogHost = lazy(() =>
  import('../../modules/employees/EmployeeDialogHost').then((module) => ({ default: module.EmployeeDialogHost })),
);
const GuidedTour = lazy(() => import('../../modules/guide/GuidedTour').then((module) => ({ default: module.GuidedTour })));
const ResetPasswordDialog = lazy(() =>
  import('../../modules/settings/users/ResetPasswordDialog').then((module) => ({ default: module.ResetPasswordDialog })),
);

export interface ShellProps {
  data: Snapshot;
}

export function Shell({ data }: ShellProps) {
  const navigate = useNavigate();
  const { searchOpen, shortcutsOpen, newEmployeeOpen, tourOpen, passwordOpen, set } = useShellStore();
  useShortcuts(data.user.role);
  useTourAutoOpen(data.user.id);
  const onSignOut = useCallback(() => void signOut(() => navigate('/')), [navigate]);

  return (
    <div className="shell" {...dragArea({ maxY: 64, exclude: '.company-button, .nav-item' })}>
      <Sidebar data={data} onSignOut={onSignOut} />
      <div className="shell-main">
        <TopBar user={data.user} onSignOut={onSignOut} />
        <main className="shell-content">
          <BackupViewBanner />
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
      <Suspense fallback={null}>
        {newEmployeeOpen && <EmployeeDialogHost onClose={() => set({ newEmployeeOpen: false })} />}
        {tourOpen && <GuidedTour onClose={() => set({ tourOpen: false })} />}
        {passwordOpen && <ResetPasswordDialog onClose={() => set({ passwordOpen: false })} />}
      </Suspense>
      <Toast />
    </div>
  );
}
