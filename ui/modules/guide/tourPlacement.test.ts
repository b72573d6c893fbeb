import { describe, expect, it } from 'vitest';
import { cardPosition, highlightBox } from './tourPlacement';
import { tourSteps } from './tourSteps';

const window = { width: 1280, height: 800 };

describe('highlight', () => {
  it('is the anchor grown by 4 px on each side', () => {
    expect(highlightBox({ left: 16, top: 190, width: 190, height: 40 })).toEqual({ left: 12, top: 186, width: 198, height: 48 });
  });
});

describe('card placement', () => {
  it.each([
    ['beside a sidebar item, 80 px above its centre', { left: 16, top: 190, width: 190, height: 40 }, 'right', window, { left: 226, top: 130 }],
    ['beside an item near the top: not above 20 px', { left: 16, top: 40, width: 190, height: 40 }, 'right', window, { left: 226, top: 20 }],
    ['beside an item near the bottom: not below the window height less 250', { left: 16, top: 700, width: 190, height: 40 }, 'right', window, { left: 226, top: 550 }],
    ['beside an item in a window lower than 270 px: 20 px from the top', { left: 16, top: 190, width: 190, height: 40 }, 'right', { width: 1280, height: 240 }, { left: 226, top: 20 }],
    ['below an anchor far from the left edge, centred on it', { left: 600, top: 16, width: 130, height: 34 }, 'right', window, { left: 475, top: 66 }],
    ['below for a bottom placement, kept 20 px inside the right edge', { left: 1150, top: 16, width: 130, height: 34 }, 'bottom', window, { left: 880, top: 66 }],
    ['below for a bottom placement, kept 20 px inside the left edge', { left: 10, top: 16, width: 60, height: 34 }, 'bottom', window, { left: 20, top: 66 }],
  ] as const)('%s', (_name, box, placement, size, expected) => {
    expect(cardPosition(box, placement, size)).toEqual(expected);
  });

  it('is centred without a box', () => {
    expect(cardPosition(undefined, 'right', window)).toBeUndefined();
  });
});

describe('steps', () => {
  it('has eight steps in order, with the routes and anchors of the shell', () => {
    expect(tourSteps.map((step) => [step.id, step.anchor, step.route ?? null])).toEqual([
      ['overview', 'tour-overview', '/'],
      ['employees', 'tour-employees', '/employees'],
      ['attendance', 'tour-attendance', '/attendance'],
      ['kiosk', 'tour-kiosk', null],
      ['timeoff', 'tour-timeoff', '/leave'],
      ['settings', 'tour-settings', '/settings'],
      ['theme_help', 'tour-theme', null],
      ['company', 'tour-company', null],
    ]);
  });

  it.each([
    [1280, { left: 960, top: 16, width: 130, height: 34 }],
    [undefined, { left: 800, top: 16, width: 130, height: 34 }],
  ])('the theme step falls back to the top right of a %s px window', (width, box) => {
    expect(tourSteps[6]?.fallback(width)).toEqual(box);
  });
});
