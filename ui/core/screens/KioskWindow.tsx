import { LoaderCircle } from 'lucide-react';
import { Toast } from '../components/Toast';
import { lazy, Suspense } from 'react';
import { useWorkspaceStore } from '../workspaceStore';
import { dragArea } from '../window/dragArea';

const kioskDrag = { exclude: '[role="button"]' };

/** The separate kiosk window: a drag strip over the kiosk screen, or a spinner until it can start. */
export function KioskWindow() {
  const data = useWorkspaceStore((state) => state.data);
  if (!data) {
    return (
      <div className="kiosk-waiting" {...dragArea(kioskDrag)}>
        <LoaderCircle className="spin" size={28} aria-hidden="true" />
        <p>Starting Nuvelo Punch Kiosk...</p>
      </div>
    );
  }
  return (
    <div className="kiosk-window">
      <div className="kiosk-drag-strip" {...dragArea(kioskDrag)} />
      <KioskScreen />
      <Toast />
    </div>
  );
}

const PunchKiosk = lazy(() => import('../../modules/kiosk/KioskScreen').then((module) => ({ default: module.PunchKioskScreen })));

/** The punch kiosk, in its own window or over the whole main window at `/kiosk`. */
export function KioskScreen() {
  return (
    <div className="kiosk-screen">
      <Suspense fallback={<div className="screen-loading" aria-busy="true" />}>
        <PunchKiosk />
      </Suspense>
    </div>
  );
}
