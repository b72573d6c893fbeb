import { ArrowLeft, BookOpen } from 'lucide-react';
import { useCallback, useEffect, useId, useLayoutEffect, useRef, useState } from 'react';
import { useWindowKeydown } from '../../core/useWindowKeydown';
import { useGuideState } from './guideState';
import { anchorBox, cardPosition, cardWidth, highlightBox } from './tourPlacement';
import { type Box, tourSteps } from './tourSteps';

export interface TourViewProps {
  onClose(): void;
  /** Opens a step's screen. */
  onRoute(route: string): void;
}

interface Measured {
  anchor: Box;
  highlight: Box;
}

const remeasureMs = 80;

function measure(index: number): Measured | undefined {
  const step = tourSteps[index];
  if (!step) return undefined;
  const found = anchorBox(document.querySelector(`[data-tour="${step.anchor}"]`));
  if (found) return { anchor: found, highlight: highlightBox(found) };
  const fallback = step.fallback(typeof window === 'undefined' ? undefined : window.innerWidth);
  return { anchor: fallback, highlight: fallback };
}

export function TourView({ onClose, onRoute }: TourViewProps) {
  const index = useGuideState((state) => Math.min(Math.max(state.step, 0), tourSteps.length - 1));
  const set = useGuideState((state) => state.set);
  const step = tourSteps[index] ?? tourSteps[0]!;
  const [measured, setMeasured] = useState<Measured | undefined>();
  const [size, setSize] = useState(() => ({ width: window.innerWidth, height: window.innerHeight }));
  const titleId = useId();
  const nextButton = useRef<HTMLButtonElement>(null);
  const last = index === tourSteps.length - 1;

  // Measured when the step shows, once more after the screen settled, and on every resize and
  // scroll anywhere (scrolling panes do not scroll the window).
  useLayoutEffect(() => {
    const update = () => {
      setMeasured(measure(index));
      setSize({ width: window.innerWidth, height: window.innerHeight });
    };
    update();
    const timer = setTimeout(update, remeasureMs);
    window.addEventListener('resize', update);
    window.addEventListener('scroll', update, true);
    return () => {
      clearTimeout(timer);
      window.removeEventListener('resize', update);
      window.removeEventListener('scroll', update, true);
    };
  }, [index]);

  useEffect(() => {
    nextButton.current?.focus();
  }, []);

  const go = useCallback(
    (target: number, openRoute: boolean) => {
      if (target < 0 || target >= tourSteps.length) return;
      set({ step: target });
      const route = tourSteps[target]?.route;
      if (openRoute && route) onRoute(route);
    },
    [set, onRoute],
  );

  useWindowKeydown((event) => {
    if (event.key === 'Escape') onClose();
    else if (event.key === 'ArrowRight') go(index + 1, false);
    else if (event.key === 'ArrowLeft') go(index - 1, false);
    else return;
    event.preventDefault();
  });

  const position = cardPosition(measured?.anchor, step.placement, size);
  const highlight = measured?.highlight;

  return (
    <div className="tour-layer">
      <div className="tour-backdrop" data-testid="tour-backdrop" onClick={onClose} />
      {highlight && (
        <div
          className="tour-highlight"
          data-testid="tour-highlight"
          style={{ left: highlight.left, top: highlight.top, width: highlight.width, height: highlight.height }}
        />
      )}
      <section
        className={position ? 'tour-card' : 'tour-card centred'}
        role="dialog"
        aria-modal="true"
        aria-labelledby={titleId}
        data-step={step.id}
        style={position ? { left: position.left, top: position.top, width: cardWidth } : { width: cardWidth }}
      >
        <div className="tour-card-top">
          <span className="tour-kicker">{step.kicker}</span>
          <button
            type="button"
            className="button ghost small"
            title="Open comprehensive documentation"
            onClick={() => set({ view: 'hub' })}
          >
            <BookOpen size={14} aria-hidden="true" />
            All-in-One Hub
          </button>
        </div>
        <h2 id={titleId}>{step.title}</h2>
        <p className="tour-description">{step.description}</p>
        <div className="tour-progress">
          <span>
            Step {index + 1} of {tourSteps.length}
          </span>
          <span className="tour-dots">
            {tourSteps.map((item, at) => (
              <button
                key={item.id}
                type="button"
                className={at === index ? 'tour-dot current' : 'tour-dot'}
                aria-label={`Jump to step ${at + 1}`}
                title={`Jump to step ${at + 1}`}
                aria-current={at === index ? 'step' : undefined}
                onClick={() => go(at, true)}
              />
            ))}
          </span>
        </div>
        <div className="tour-actions">
          <button type="button" className="link-button tour-skip" onClick={onClose}>
            Skip guide
          </button>
          <span className="tour-nav">
            {index > 0 && (
              <button type="button" className="button ghost small" onClick={() => go(index - 1, true)}>
                <ArrowLeft size={14} aria-hidden="true" />
                Back
              </button>
            )}
            <button
              ref={nextButton}
              type="button"
              className="button primary small"
              onClick={() => (last ? onClose() : go(index + 1, true))}
            >
              {last ? 'Get Started ✓' : 'Next →'}
            </button>
          </span>
        </div>
      </section>
    </div>
  );
}
