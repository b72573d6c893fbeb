import { Maximize2, Minus, X } from 'lucide-react';
import { windowAction } from '../request/hrRequest';

export function WindowControls() {
  return (
    <div className="window-controls">
      <button type="button" aria-label="minimize window" onClick={() => windowAction('minimize')}>
        <Minus size={14} aria-hidden="true" />
      </button>
      <button type="button" aria-label="maximize window" onClick={() => windowAction('maximize')}>
        <Maximize2 size={13} aria-hidden="true" />
      </button>
      <button type="button" className="close" aria-label="close window" onClick={() => windowAction('close')}>
        <X size={14} aria-hidden="true" />
      </button>
    </div>
  );
}
