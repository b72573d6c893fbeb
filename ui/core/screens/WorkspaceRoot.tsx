import { lazy, Suspense, useEffect, useRef, useState } from 'react';
import { Navigate, useLocation, useNavigate } from 'react-router';
import { ConfirmHost } from '../components/ConfirmDialog';
import { Toast } from '../components/Toast';
import { windowKind } from '../host';
import { lockMinutes, startInactivityLock } from '../session/inactivityLock';
import { followWorkspaceChanges } from '../session/refreshWorkspace';
import { preloadScreen } from '../routes';
import { resumeStoredSession, signOut, startKioskSession } from '../session/session';
import { setSignInNotice } from '../session/signInNotice';
import { isKioskLocked } from '../shell/kioskLaunch';
import { Shell } from '../shell/Shell';
import { openTourFromStart, tourOpenEvent } from '../shell/tourOpening';
import { useWorkspaceStore } from '../workspaceStore';
import { KioskScreen, KioskWindow } from './KioskWindow';
import { SignIn } from './SignIn';
import { Splash } from './Splash';

const OrganizationSetup = lazy(() =>
  import('../../modules/setup/OrganizationSetup').then((module) => ({ default: module.OrganizationSetup })),
);

// A window starts once, whatever React does with effects in development.
let started = false;

function startWindow(kind: ReturnType<typeof windowKind>, pathname: string): void {
  if (started) return;
  started = true;
  if (kind === 'main') {
    window.addEventListener(tourOpenEvent, openTourFromStart);
    followWorkspaceChanges();
    // The screen's chunk loads while the service answers the resume.
    void resumeStoredSession(() => preloadScreen(pathname));
  } else if (kind === 'kiosk') {
    // The kiosk punches on the organization's date: a new day brings a new snapshot.
    followWorkspaceChanges();
    void startKioskSession();
  }
}

/** Decides what this window shows: splash, kiosk, organization setup, the shell or the sign-in. */
export function WorkspaceRoot() {
  const kind = windowKind();
  const [splash, setSplash] = useState(kind === 'splashscreen' || kind === 'browser');
  const { pathname } = useLocation();
  const startPath = useRef(pathname);

  useEffect(() => startWindow(kind, startPath.current), [kind]);
  useMainWindowLock(kind);

  return (
    <>
      <WindowContent kind={kind} splash={splash} onSplashFinished={() => setSplash(false)} />
      <ConfirmHost />
    </>
  );
}

/** The inactivity lock of the main window; the kiosk window never locks. */
function useMainWindowLock(kind: ReturnType<typeof windowKind>): void {
  const navigate = useNavigate();
  const { pathname } = useLocation();
  const path = useRef(pathname);
  path.current = pathname;
  useEffect(() => {
    if (kind !== 'main') return undefined;
    return startInactivityLock({
      minutes: () => {
        const data = useWorkspaceStore.getState().data;
        return data ? lockMinutes(data.settings) : 0;
      },
      paused: () => useWorkspaceStore.getState().data === null || path.current === '/kiosk',
      onLock: (minutes) =>
        void signOut(() => {
          setSignInNotice(`Signed out after ${minutes} minutes without activity.`);
          navigate('/');
        }),
    });
  }, [kind, navigate]);
}

interface WindowContentProps {
  kind: ReturnType<typeof windowKind>;
  splash: boolean;
  onSplashFinished(): void;
}

function WindowContent({ kind, splash, onSplashFinished }: WindowContentProps) {
  const data = useWorkspaceStore((state) => state.data);
  const { pathname } = useLocation();
  if (kind === 'splashscreen' || splash) return <Splash onFinished={onSplashFinished} />;
  if (kind === 'kiosk') return <KioskWindow />;
  if (data && data.user.role === 'Administrator' && data.settings.organizationSetupComplete !== true) {
    return (
      <Suspense fallback={<div className="screen-loading" aria-busy="true" />}>
        <OrganizationSetup data={data} />
      </Suspense>
    );
  }
  // The punch kiosk over this window is left only through its unlock dialog.
  if (kind === 'main' && pathname !== '/kiosk' && isKioskLocked()) return <Navigate to="/kiosk" replace />;
  if (data && pathname === '/kiosk') {
    return (
      <div className="kiosk-window">
        <KioskScreen />
        <Toast />
      </div>
    );
  }
  if (data) return <Shell data={data} />;
  return <SignIn />;
}
