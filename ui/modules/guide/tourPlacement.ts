// Where the tour draws its highlight and its card, from the anchor's box and the window size.
import type { Box, Placement } from './tourSteps';

export const cardWidth = 380;
const highlightPadding = 4;
const windowMargin = 20;
const belowGap = 16;
const besideGap = 20;
const aboveCentre = 80;
const cardReserve = 250;

export interface WindowSize {
  width: number;
  height: number;
}

/** The anchor's box, or undefined when it is not on screen (absent, hidden or of no size). */
export function anchorBox(anchor: Element | null): Box | undefined {
  if (!anchor) return undefined;
  const rect = anchor.getBoundingClientRect();
  if (rect.width <= 0 || rect.height <= 0) return undefined;
  return { left: rect.left, top: rect.top, width: rect.width, height: rect.height };
}

/** The highlight: 4 px larger than the anchor on each side. */
export function highlightBox(anchor: Box): Box {
  return {
    left: anchor.left - highlightPadding,
    top: anchor.top - highlightPadding,
    width: anchor.width + 2 * highlightPadding,
    height: anchor.height + 2 * highlightPadding,
  };
}

/**
 * The card's top-left corner. Below the anchor (centred on it, 20 px inside the window) for a
 * bottom placement or an anchor far from the left edge; otherwise beside it, its top 80 px above
 * the anchor's centre and kept between 20 px and the window height less 250 px (never above 20
 * in a very low window). Undefined without a box: the card is then centred.
 */
export function cardPosition(box: Box | undefined, placement: Placement, window: WindowSize): { left: number; top: number } | undefined {
  if (!box) return undefined;
  if (placement === 'bottom' || box.left > 350) {
    const centred = box.left + box.width / 2 - cardWidth / 2;
    return {
      left: Math.max(windowMargin, Math.min(centred, window.width - windowMargin - cardWidth)),
      top: box.top + box.height + belowGap,
    };
  }
  const top = box.top + box.height / 2 - aboveCentre;
  return {
    left: box.left + box.width + besideGap,
    top: Math.max(windowMargin, Math.min(top, window.height - cardReserve)),
  };
}
