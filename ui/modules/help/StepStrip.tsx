import { useTranslation } from 'react-i18next';
import { stripPills, stripTitle } from './guideTopics';

export interface StepStripProps {
  /** The highlighted pill, 1 to 4; none when undefined. */
  current?: number;
  onChoose(step: number): void;
}

/** "Your first booking in four steps": four numbered pills. */
export function StepStrip({ current, onChoose }: StepStripProps) {
  const { t } = useTranslation();
  return (
    <section className="help-strip" aria-label={t(stripTitle)}>
      <h3>{t(stripTitle)}</h3>
      <ol>
        {stripPills.map((pill, index) => {
          const step = index + 1;
          return (
            <li key={pill}>
              <button
                type="button"
                className={current === step ? 'help-pill current' : 'help-pill'}
                aria-pressed={current === step}
                onClick={() => onChoose(step)}
              >
                <span className="help-pill-number">{step}</span>
                {t(pill)}
              </button>
            </li>
          );
        })}
      </ol>
    </section>
  );
}
