import { useRef } from 'react';
import type { ClockMovement, HandAngles } from './clockReading';

const ticks = Array.from({ length: 12 }, (_, index) => index * 30);

/**
 * Turns a hand's angle (0–360) into a running total, so a hand passing 12 keeps turning forward
 * instead of sweeping back round the face under its transition.
 */
function useRunningAngle(angle: number): number {
  const last = useRef<{ angle: number; total: number } | null>(null);
  if (!last.current) last.current = { angle, total: angle };
  else if (last.current.angle !== angle) {
    const step = ((((angle - last.current.angle) % 360) + 540) % 360) - 180;
    last.current = { angle, total: last.current.total + step };
  }
  return last.current.total;
}

interface HandProps {
  name: keyof HandAngles;
  angle: number;
}

function Hand({ name, angle }: HandProps) {
  const total = useRunningAngle(angle);
  // Hands are HTML boxes over the face: their transforms animate off the main thread.
  return <span className={`clock-hand ${name}`} data-hand={name} data-angle={angle.toFixed(2)} style={{ transform: `rotate(${total}deg)` }} />;
}

export interface ClockFaceProps {
  angles: HandAngles;
  movement: ClockMovement;
}

/** A 120 × 120 analog face: rim, face, twelve ticks and three hands. */
export function ClockFace({ angles, movement }: ClockFaceProps) {
  return (
    <span className={`clock-face movement-${movement}`} aria-hidden="true">
      <svg viewBox="0 0 120 120" className="clock-dial">
        <circle className="clock-rim" cx="60" cy="60" r="56" />
        <circle className="clock-plate" cx="60" cy="60" r="49" />
        {ticks.map((degrees) => (
          <line
            key={degrees}
            className={degrees % 90 === 0 ? 'clock-tick major' : 'clock-tick'}
            x1="60"
            y1="14"
            x2="60"
            y2={degrees % 90 === 0 ? 21 : 18}
            transform={`rotate(${degrees} 60 60)`}
          />
        ))}
      </svg>
      <Hand name="hour" angle={angles.hour} />
      <Hand name="minute" angle={angles.minute} />
      <Hand name="second" angle={angles.second} />
      <span className="clock-pin" />
    </span>
  );
}
