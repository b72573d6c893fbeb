import type { MouseEvent } from 'react';
import { windowAction } from '../request/hrRequest';

const interactive = 'button, input, select, textarea, a, label';

export interface DragOptions {
  /** Extra selector of elements that never start a drag (for example the kiosk's role=button). */
  exclude?: string;
  /** Only presses within this many pixels from the top of the window count. */
  maxY?: number;
}

function counts(event: MouseEvent, options: DragOptions): boolean {
  const target = event.target instanceof Element ? event.target : null;
  if (!target) return false;
  const selector = options.exclude ? `${interactive}, ${options.exclude}` : interactive;
  if (target.closest(selector)) return false;
  return options.maxY === undefined || event.clientY <= options.maxY;
}

/** Mouse handlers that make an element a window drag area (press drags, double-click maximizes). */
export function dragArea(options: DragOptions = {}) {
  return {
    // Nested drag areas (a top bar inside the shell) must not send the action twice.
    onMouseDown: (event: MouseEvent) => {
      if (event.button !== 0 || event.detail >= 2 || !counts(event, options)) return;
      event.stopPropagation();
      windowAction('drag');
    },
    onDoubleClick: (event: MouseEvent) => {
      if (!counts(event, options)) return;
      event.stopPropagation();
      windowAction('maximize');
    },
  };
}
