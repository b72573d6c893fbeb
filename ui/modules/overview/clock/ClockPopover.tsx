import { Pin, PinOff } from 'lucide-react';
import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import {
  type ClockFormat, type ClockMovement, type ClockReading, type ClockStatus, deviceZone, digitalTime, readClock,
  shortOffset,
} from './clockReading';

export const popoverWidth = 290;
const windowMargin = 16;
const gap = 10;

interface Position {
  left: number;
  top: number;
}

/** Below the clock, right-aligned with it, at least 16 px inside the window. */
export function popoverPosition(anchor: DOMRect, windowWidth: number): Position {
  const left = anchor.right - popoverWidth;
  return {
    left: Math.max(windowMargin, Math.min(left, windowWidth - windowMargin - popoverWidth)),
    top: anchor.bottom + gap,
  };
}

export interface ClockPopoverProps {
  anchor: HTMLElement;
  now: number;
  reading: ClockReading;
  status: ClockStatus;
  timeZone: string | undefined;
  zoneName: string;
  format: ClockFormat;
  movement: ClockMovement;
  onFormat(format: ClockFormat): void;
  onMovement(movement: ClockMovement): void;
  onClose(): void;
}

export function ClockPopover(props: ClockPopoverProps) {
  const { anchor, now, reading, status, timeZone, zoneName, format, movement, onFormat, onMovement, onClose } = props;
  const [pinned, setPinned] = useState(false);
  const [position, setPosition] = useState<Position | null>(null);
  const panel = useRef<HTMLDivElement>(null);

  useLayoutEffect(() => {
    const place = () => setPosition(popoverPosition(anchor.getBoundingClientRect(), window.innerWidth));
    place();
    window.addEventListener('resize', place);
    window.addEventListener('scroll', place, true);
    return () => {
      window.removeEventListener('resize', place);
      window.removeEventListener('scroll', place, true);
    };
  }, [anchor]);

  useEffect(() => {
    if (pinned) return undefined;
    const onPress = (event: MouseEvent) => {
      const target = event.target as Node | null;
      if (target && (anchor.contains(target) || panel.current?.contains(target))) return;
      onClose();
    };
    document.addEventListener('mousedown', onPress);
    return () => document.removeEventListener('mousedown', onPress);
  }, [anchor, pinned, onClose]);

  const device = deviceZone();
  const showDevice = device !== undefined && device !== zoneName;
  const offset = shortOffset(now, reading.zoneKnown ? timeZone : 'UTC');

  return (
    <div
      ref={panel}
      className="clock-popover"
      role="dialog"
      aria-label="WORKPLACE CLOCK"
      style={position ? { left: position.left, top: position.top, width: popoverWidth } : { visibility: 'hidden' }}
    >
      <div className="clock-popover-head">
        <span className="eyebrow">WORKPLACE CLOCK</span>
        <button
          type="button"
          className="icon-button"
          aria-pressed={pinned}
          aria-label={pinned ? 'Unpin popover' : 'Pin popover open'}
          title={pinned ? 'Unpin popover' : 'Pin popover open'}
          onClick={() => setPinned((value) => !value)}
        >
          {pinned ? <PinOff size={15} aria-hidden="true" /> : <Pin size={15} aria-hidden="true" />}
        </button>
      </div>
      <div className="clock-digital">
        <strong data-testid="clock-digital">{digitalTime(reading, format)}</strong>
        <button
          type="button"
          className="clock-format"
          title="Toggle 12h / 24h format"
          onClick={() => onFormat(format === '24h' ? '12h' : '24h')}
        >
          {format === '24h' ? '24H' : '12H'}
        </button>
      </div>
      <div className={`clock-status-card tone-${status.tone}`}>
        <strong>{status.title}</strong>
        <span>{status.detail}</span>
      </div>
      <dl className="clock-facts">
        <div>
          <dt>Zone:</dt>
          <dd>
            {zoneName} <span className="clock-offset">{offset}</span>
          </dd>
        </div>
        {showDevice && (
          <div>
            <dt>Device Time:</dt>
            <dd>{digitalTime(readClock(now, device), format)}</dd>
          </div>
        )}
        <div>
          <dt>Movement:</dt>
          <dd className="clock-movement" role="group" aria-label="Movement">
            {(['smooth', 'tick'] as const).map((choice) => (
              <button key={choice} type="button" aria-pressed={movement === choice} onClick={() => onMovement(choice)}>
                {choice === 'smooth' ? 'Smooth' : 'Tick'}
              </button>
            ))}
          </dd>
        </div>
      </dl>
    </div>
  );
}
