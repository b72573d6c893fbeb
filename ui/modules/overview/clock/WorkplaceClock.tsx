import { useState } from 'react';
import { ClockFace } from './ClockFace';
import { ClockPopover } from './ClockPopover';
import {
  type ClockFormat, type ClockMovement, clockStatus, clockZoneName, digitalTime, handAngles, readClock,
  storeClockFormat, storeClockMovement, storedClockFormat, storedClockMovement,
} from './clockReading';
import { useSecondTicks } from './useSecondTicks';

export interface WorkplaceClockProps {
  /** The organization's IANA zone from the settings. */
  timeZone: string | undefined;
  /** Working weekdays, 0 = Sunday. */
  workdays: readonly number[];
}

/**
 * The banner's clock. It owns the one-second tick, so nothing else on the dashboard re-renders
 * with it.
 */
export function WorkplaceClock({ timeZone, workdays }: WorkplaceClockProps) {
  const now = useSecondTicks();
  const [format, setFormat] = useState<ClockFormat>(storedClockFormat);
  const [movement, setMovement] = useState<ClockMovement>(storedClockMovement);
  const [open, setOpen] = useState(false);
  const [anchor, setAnchor] = useState<HTMLButtonElement | null>(null);

  const reading = readClock(now, timeZone);
  const status = clockStatus(reading, workdays);
  const zoneName = clockZoneName(timeZone, reading.zoneKnown);

  return (
    <div className="workplace-clock">
      <button
        ref={setAnchor}
        type="button"
        className="clock-button"
        aria-label={`Real-time analog clock: ${digitalTime(reading, format, false)}, ${zoneName}`}
        aria-expanded={open}
        title="Click to view workplace time details & settings"
        onClick={() => setOpen((value) => !value)}
      >
        <ClockFace angles={handAngles(reading)} movement={movement} />
      </button>
      <div className="clock-caption">
        <strong className={`clock-status tone-${status.tone}`}>{status.title}</strong>
        <span>{status.detail}</span>
      </div>
      {open && anchor && (
        <ClockPopover
          anchor={anchor}
          now={now}
          reading={reading}
          status={status}
          timeZone={timeZone}
          zoneName={zoneName}
          format={format}
          movement={movement}
          onFormat={(next) => {
            storeClockFormat(next);
            setFormat(next);
          }}
          onMovement={(next) => {
            storeClockMovement(next);
            setMovement(next);
          }}
          onClose={() => setOpen(false)}
        />
      )}
    </div>
  );
}
