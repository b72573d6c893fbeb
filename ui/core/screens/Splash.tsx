import { ArrowRight } from 'lucide-react';
import { useCallback, useEffect, useRef, useState } from 'react';
import { Logo } from '../components/Logo';
import { useProgramVersion } from '../programVersion';
import { windowAction } from '../request/hrRequest';
import { dragArea } from '../window/dragArea';

export const splashDurationMs = 8_000;
const exitMs = 220;
const showDelayMs = 50;

const statuses = [
  'Starting your desktop workspace...',
  'Connecting local SQLite engine...',
  'Loading employee directory & shift schedules...',
  'Workforce telemetry ready. Welcome.',
];

export interface SplashProps {
  onFinished(): void;
}

export function Splash({ onFinished }: SplashProps) {
  const [step, setStep] = useState(0);
  const [leaving, setLeaving] = useState(false);
  const finished = useRef(false);
  const timers = useRef<ReturnType<typeof setTimeout>[]>([]);
  const version = useProgramVersion();
  const onFinishedRef = useRef(onFinished);
  onFinishedRef.current = onFinished;

  // Runs once however it is triggered (timer, key or button).
  const finish = useCallback(() => {
    if (finished.current) return;
    finished.current = true;
    setLeaving(true);
    timers.current.push(
      setTimeout(() => {
        windowAction('close_splashscreen');
        onFinishedRef.current();
        setTimeout(() => windowAction('show'), showDelayMs);
      }, exitMs),
    );
  }, []);

  useEffect(() => {
    windowAction('show');
    const quarter = splashDurationMs / 4;
    const own = timers.current;
    own.push(setTimeout(() => setStep(1), quarter));
    own.push(setTimeout(() => setStep(2), 2 * quarter));
    own.push(setTimeout(() => setStep(3), 3 * quarter));
    own.push(setTimeout(finish, splashDurationMs));
    const onKey = (event: KeyboardEvent) => {
      if (event.key === 'Enter' || event.key === ' ' || event.key === 'Escape') {
        event.preventDefault();
        finish();
      }
    };
    window.addEventListener('keydown', onKey);
    return () => {
      window.removeEventListener('keydown', onKey);
      own.forEach(clearTimeout);
      own.length = 0;
    };
  }, [finish]);

  return (
    <div className={leaving ? 'splash leaving' : 'splash'} {...dragArea()}>
      <div className="splash-glow" aria-hidden="true" />
      <div className="splash-content">
        <Logo size={72} className="splash-logo" />
        <p className="eyebrow">YOUR BUSINESS. BEAUTIFULLY ORGANIZED.</p>
        <h1 className="splash-title">
          Nuvelo <span>Human Resource</span>
        </h1>
        <p className="splash-tag">
          <span>Desktop edition</span>
          {version && (
            <>
              {' • '}
              <span>Version {version}</span>
            </>
          )}
        </p>
        <p className="splash-status" role="status">
          <span className="pulse" aria-hidden="true" />
          {statuses[step]}
        </p>
      </div>
      <footer className="splash-footer">
        <span>
          Powered by <strong>Nuvelo Solutions</strong>
        </span>
        <button type="button" className="button ghost" title="Skip to workspace" onClick={finish}>
          Enter <ArrowRight size={14} aria-hidden="true" />
        </button>
      </footer>
    </div>
  );
}
