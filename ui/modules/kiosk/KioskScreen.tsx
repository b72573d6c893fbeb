import { Camera, CameraOff, Fingerprint, IdCard, Keyboard, Lock, Maximize, Minimize, ScanLine, Smartphone, Volume2 } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import { useNavigate } from 'react-router';
import { Logo } from '../../core/components/Logo';
import { ThemeSwitch } from '../../core/components/ThemeSwitch';
import { zonedFormatter } from '../../core/dates';
import { windowKind } from '../../core/host';
import { hrRequest, windowAction } from '../../core/request/hrRequest';
import { setKioskLocked } from '../../core/shell/kioskLaunch';
import type { Employee } from '../../core/snapshot';
import { writeText } from '../../core/storage';
import { WindowControls } from '../../core/window/WindowControls';
import { useWorkspaceStore } from '../../core/workspaceStore';
import { useFollowPunches } from '../attendance/useFollowPunches';
import { createBarcodeReader } from './barcodeReader';
import { cameraFailure, capturePhoto, useCamera } from './camera/useCamera';
import { useQrScanner } from './camera/useQrScanner';
import { BadgesDialog } from './dialogs/BadgesDialog';
import { EmergencyPunchDialog } from './dialogs/EmergencyPunchDialog';
import { type UnlockPurpose, UnlockDialog } from './dialogs/UnlockDialog';
import { readScanDelay, scanDelayKey, scanDelays, useStoredText } from './preferences';
import type { PunchMode } from './punchPlan';
import { useFullscreen } from './useFullscreen';
import { useTicker } from './useKioskClock';
import { useLeaveGuard } from './useLeaveGuard';
import { useScanStation } from './useScanStation';
import '../attendance/common.css';
import './kiosk.css';

/** The host asks the page before the kiosk window closes from outside (its close key or button). */
export const closeRequestEvent = 'nuvelo-close-request';
const backNotice = 'Admin login password is required to exit Kiosk Mode.';

const modes: [PunchMode, string][] = [
  ['Auto', '⚡ Auto In/Out'],
  ['Clock In', '🟢 In'],
  ['Clock Out', '🔴 Out'],
  ['Break', '☕ Break'],
];

type Dialog = { kind: 'unlock'; purpose: UnlockPurpose; notice?: string } | { kind: 'emergency' } | { kind: 'badges' } | null;

function stationTitle(company: string): string {
  const name = company.trim();
  return !name || ['nuvelo', 'nuvelo hr'].includes(name.toLowerCase()) ? 'Human Resource' : name;
}

function inField(target: EventTarget | null): boolean {
  return target instanceof Element && target.closest('input, select, textarea') !== null;
}

export function PunchKioskScreen() {
  const data = useWorkspaceStore((state) => state.data);
  const notify = useWorkspaceStore((state) => state.notify);
  const navigate = useNavigate();
  const separate = windowKind() === 'kiosk';
  const [mode, setMode] = useState<PunchMode>('Auto');
  const [storedDelay, refreshDelay] = useStoredText(scanDelayKey);
  const delay = readScanDelay(storedDelay);
  const [dialog, setDialog] = useState<Dialog>(null);
  const [cameraFailed, setCameraFailed] = useState(false);
  const [fullscreen, toggleFullscreen] = useFullscreen();
  const now = useTicker(1000);
  const camera = useCamera(() => {
    setCameraFailed(true);
    notify(cameraFailure, true);
  });
  const station = useScanStation(mode, Number(delay), () => capturePhoto(camera.video.current));
  const cameraOn = camera.state === 'on' || camera.state === 'starting';
  useQrScanner(camera.video, camera.state === 'on' && station.cooldownLeft === 0, station.handleScan);

  // Over the main window the kiosk holds it, across reloads and restarts, until unlocked.
  useEffect(() => {
    if (!separate) setKioskLocked(true);
  }, [separate]);

  // A correction made in the main window (it stores the day's break) reaches the station at once.
  useFollowPunches();
  useLeaveGuard(() => setDialog({ kind: 'unlock', purpose: separate ? 'close-window' : 'exit', notice: backNotice }));

  useEffect(() => {
    const onCloseRequest = () => setDialog({ kind: 'unlock', purpose: 'close-window' });
    window.addEventListener(closeRequestEvent, onCloseRequest);
    return () => window.removeEventListener(closeRequestEvent, onCloseRequest);
  }, []);

  // The USB reader types into the page; the scan goes through the same path as the camera.
  const scan = useRef(station.handleScan);
  scan.current = station.handleScan;
  const dialogOpen = dialog !== null;
  useEffect(() => {
    if (dialogOpen) return;
    const reader = createBarcodeReader({
      onSubmit: (text) => scan.current(text),
      onManualEntry: () => setDialog({ kind: 'emergency' }),
    });
    const onKey = (event: KeyboardEvent) => {
      if (event.ctrlKey || event.altKey || event.metaKey || inField(event.target)) return;
      if (reader.key(event.key)) event.preventDefault();
    };
    window.addEventListener('keydown', onKey);
    return () => {
      window.removeEventListener('keydown', onKey);
      reader.dispose();
    };
  }, [dialogOpen]);

  if (!data) return null;
  const zone = data.settings.timezone;
  const clock = zonedFormatter(zone, { hour: '2-digit', minute: '2-digit', second: '2-digit', hourCycle: 'h23' }).format(now);
  const date = zonedFormatter(zone, { weekday: 'long', month: 'long', day: 'numeric', year: 'numeric' }).format(now);

  const exitKiosk = async (by: 'pin' | 'password') => {
    setDialog(null);
    if (separate) {
      notify('Kiosk window closed.');
      try {
        await hrRequest('window', { action: 'close_kiosk' });
      } catch {
        try {
          await hrRequest('window', { action: 'close' });
        } catch {
          window.close();
        }
      }
      return;
    }
    setKioskLocked(false);
    notify(by === 'pin' ? 'Station unlocked with Security PIN. Returning to workspace...' : 'Kiosk unlocked. Returning to workspace...');
    navigate('/', { replace: true });
  };
  const onVerified = (purpose: UnlockPurpose, by: 'pin' | 'password') => {
    if (purpose === 'badges') setDialog({ kind: 'badges' });
    else void exitKiosk(by);
  };
  const testScan = (employee: Employee) => {
    setDialog(null);
    void station.punch({ idOrCode: employee.id, action: 'Clock In' });
  };
  const unlockPurpose: UnlockPurpose = separate ? 'close-window' : 'exit';

  return (
    <div className="punch-kiosk" data-screen="kiosk">
      {separate && !fullscreen && (
        <div className="kiosk-dragbar" onMouseDown={(event) => event.button === 0 && event.detail < 2 && windowAction('drag')} onDoubleClick={() => windowAction('maximize')}>
          <strong>Nuvelo Punch Kiosk · Draggable Window</strong>
          <span>Click &amp; drag anywhere to move · Double-click to maximize</span>
        </div>
      )}
      <header className="kiosk-header">
        <button
          type="button"
          className="kiosk-lock"
          aria-label="Kiosk Security Locked · Enter Admin Login Password to exit"
          title="Kiosk Security Locked · Enter Admin Login Password to exit"
          onClick={() => setDialog({ kind: 'unlock', purpose: unlockPurpose })}
        >
          <Lock size={18} aria-hidden="true" />
        </button>
        <Logo size={34} />
        <div className="kiosk-title">
          <h1>
            Nuvelo <span>· {stationTitle(data.settings.company)}</span>
            <span className="kiosk-tag">Locked Kiosk Station</span>
          </h1>
          <p>Contactless Attendance Station · Reception</p>
        </div>
        <div className="kiosk-clock" aria-live="off">
          <strong>{clock}</strong>
          <span>{date}</span>
        </div>
        <div className="kiosk-header-actions">
          <ThemeSwitch local />
          <button type="button" className="button small ghost" onClick={() => setDialog({ kind: 'unlock', purpose: 'badges' })}>
            <IdCard size={15} aria-hidden="true" />
            ID Badges
          </button>
          <button type="button" className="button small ghost" onClick={toggleFullscreen}>
            {fullscreen ? <Minimize size={15} aria-hidden="true" /> : <Maximize size={15} aria-hidden="true" />}
            {fullscreen ? 'Exit Fullscreen' : 'Fullscreen Kiosk'}
          </button>
          {separate && (
            <WindowControls
              closeLabel="Close Kiosk Window (Security PIN / Admin Password required)"
              onClose={() => setDialog({ kind: 'unlock', purpose: 'close-window' })}
            />
          )}
        </div>
      </header>

      <main className="kiosk-body">
        <section className="scanner-card" aria-label="Badge scanner">
          <div className="scanner-controls">
            <div className="segmented" role="radiogroup" aria-label="Punch mode">
              {modes.map(([value, label]) => (
                <button key={value} type="button" role="radio" aria-checked={mode === value} onClick={() => setMode(value)}>
                  {label}
                </button>
              ))}
            </div>
            <div className="segmented" role="radiogroup" aria-label="Delay">
              <span className="segmented-label">Delay:</span>
              {scanDelays.map((value) => (
                <button
                  key={value}
                  type="button"
                  role="radio"
                  aria-checked={delay === value}
                  onClick={() => {
                    writeText(scanDelayKey, value);
                    refreshDelay();
                  }}
                >
                  {`${value}s`}
                </button>
              ))}
            </div>
            <button
              type="button"
              className="button small ghost"
              onClick={() => {
                setCameraFailed(false);
                camera.setEnabled(!cameraOn);
              }}
            >
              {cameraOn ? <CameraOff size={15} aria-hidden="true" /> : <Camera size={15} aria-hidden="true" />}
              {cameraOn ? 'Turn Camera Off' : 'Turn Camera On'}
            </button>
          </div>

          <div className={cameraOn ? 'scanner-view' : 'scanner-view off'}>
            <video ref={camera.video} muted playsInline aria-label="Camera picture" hidden={!cameraOn} />
            {cameraOn ? (
              <>
                <div className="reticle" aria-hidden="true" />
                {station.cooldownLeft === 0 && <div className="sweep" aria-hidden="true" />}
                <p className="scanner-prompt" aria-live="polite">
                  {station.cooldownLeft > 0 ? `Ready for next scan in ${station.cooldownLeft.toFixed(1)}s` : 'Hold Badge / Phone to Camera'}
                </p>
              </>
            ) : (
              <div className="manual-panel">
                <Keyboard size={34} aria-hidden="true" />
                <h2>Manual Code Punch Active</h2>
                <p>{cameraFailed ? 'No webcam detected. Punch using your Employee Code or USB barcode reader.' : 'Camera stream paused.'}</p>
                <button type="button" className="button primary" onClick={() => setDialog({ kind: 'emergency' })}>
                  Enter Employee Code to Punch
                </button>
                <p className="muted">
                  Press <kbd>M</kbd> or type employee code anytime
                </p>
                {station.cooldownLeft > 0 && <p className="scanner-prompt">{`Ready for next scan in ${station.cooldownLeft.toFixed(1)}s`}</p>}
              </div>
            )}
            {station.overlay && (
              <div className="scan-overlay" role="status">
                <ScanLine size={22} aria-hidden="true" />
                {station.overlay}
              </div>
            )}
          </div>
          <p className="scanner-footer">{`⚡ Instant QR scanner (<35ms) · Anti-duplicate delay ${delay}s · USB Barcode/RFID active`}</p>
        </section>

        <aside className="kiosk-side">
          <section className="kiosk-card emergency">
            <h2>
              <Fingerprint size={18} aria-hidden="true" /> Emergency Manual Punch
            </h2>
            <p>Forgot company ID card or camera unavailable? Type code to clock in/out.</p>
            <button type="button" className="button primary wide" onClick={() => setDialog({ kind: 'emergency' })}>
              Type Employee Code
            </button>
          </section>
          <section className="kiosk-card">
            <h2>Contactless Attendance Terminal</h2>
            <ul className="kiosk-tips">
              <li>
                <Smartphone size={16} aria-hidden="true" /> Hold Badge or Smartphone
              </li>
              <li>
                <ScanLine size={16} aria-hidden="true" /> Automatic In / Out Recognition
              </li>
              <li>
                <Volume2 size={16} aria-hidden="true" /> Instant Audio &amp; Visual Confirmation
              </li>
            </ul>
          </section>
        </aside>
      </main>

      {station.banner && (
        <div className={`punch-banner ${station.banner.tone}`} role="status">
          {station.banner.photo && (
            <figure>
              <img src={station.banner.photo} alt="Punch photo" width={160} height={120} />
              <figcaption>Photo Verified</figcaption>
            </figure>
          )}
          <div>
            <p className="banner-heading">{station.banner.heading}</p>
            <p className="banner-action">{station.banner.action}</p>
            <p className="banner-time">{station.banner.time}</p>
          </div>
        </div>
      )}

      {dialog?.kind === 'unlock' && (
        <UnlockDialog
          user={data.user}
          purpose={dialog.purpose}
          notice={dialog.notice}
          onVerified={(by) => onVerified(dialog.purpose, by)}
          onClose={() => setDialog(null)}
        />
      )}
      {dialog?.kind === 'emergency' && <EmergencyPunchDialog data={data} onPunch={station.punch} onClose={() => setDialog(null)} />}
      {dialog?.kind === 'badges' && (
        <BadgesDialog employees={data.employees} company={data.settings.company} onTestScan={testScan} onClose={() => setDialog(null)} />
      )}
    </div>
  );
}
