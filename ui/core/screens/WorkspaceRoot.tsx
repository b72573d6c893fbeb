import { lazy, Suspense, useEffect, useState } from 'react';
import { useLocation } from 'react-router';
import { ConfirmHost } from '../components/ConfirmDialog';
import { Toast } from '../components/Toast';
import { windowKind } from '../host';
import { followWorkspaceChanges } from '../session/refreshWorkspace';
import { resumeStoredSession, startKioskSession } from '../session/session';
import { Shell } from '../shell/Shell';
import { useShellStore } from '../shell/shellStore';
import { useWorkspaceStore } from '../workspaceStore';
import { KioskScreen, KioskWindow } from './KioskWindow';
import { SignIn } from './SignIn';
import { Splash } from './Splash';

const OrganizationSetup = lazy(() =>
  import('../../modules/setup/OrganizationSetup').then((module) => ({ default: module.OrganizationSetup })),
);

// A window starts once, whatever React does with effects in development.
let started = false;

function startWindow(kind: ReturnType<typeof windowKind>): void {
  if (started) return;
  started = true;
  if (kind === 'main') {
    window.addEventListener('open-onboarding-tour', () => useShellStore.getState().set({ tourOpen: true }));
    followWorkspaceChanges();
    void resumeStoredSession();
  } else if (kind === 'kiosk') {
    void startKioskSession();
  }
}

/** Decides what this window shows: splash, kiosk, organization setup, the shell or the sign-in. */
export function WorkspaceRoot() {
  const kind = windowKind();
  const [splash, setSplash] = useState(kind === 'splashscreen' || kind === 'browser');

  useEffect(() => startWindow(kind), [kind]);

  return (
    <>
      <WindowContent kind={kind} splash={splash} onSplashFinished={() => setSplash(false)} />
      <ConfirmHost />
    </>
  );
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
