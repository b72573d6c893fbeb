import { Maximize2, Minus, X } from 'lucide-react';
import { windowAction } from '../request/hrRequest';

export interface WindowControlsProps {
  /** Replaces closing the window (the kiosk asks for the unlock first). */
  onClose?: () => void;
  /** The close button's accessible name and hint. */
  closeLabel?: string;
}

export function WindowControls({ onClose, closeLabel = 'close window' }: WindowControlsProps) {
  return (
    <div className="window-controls">
      <button type="button" aria-label="minimize window" onClick={() => windowAction('minimize')}>
        <Minus size={14} aria-hidden="true" />
      </button>
      <button type="button" aria-label="maximize window" onClick={() => windowAction('maximize')}>
        <Maximize2 size={13} aria-hidden="true" />
      </button>
      <button
        type="button"
        className="close"
        aria-label={closeLabel}
        title={onClose ? closeLabel : undefined}
        onClick={onClose ?? (() => windowAction('close'))}
      >
        <X size={14} aria-hidden="true" />
      </button>
    </div>
  );
}
