import { Check, PlayCircle } from 'lucide-react';
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import './help.css';
import { startSteps, stripPills } from './guideTopics';
import { scrollWorkspaceToTop, startGuidedTour, useHelpTarget } from './helpTargets';
import { StepStrip } from './StepStrip';

/** Settings tab "Getting started": the tour, and four first steps with their screens. */
export function GettingStartedTab() {
  const { t } = useTranslation();
  const follow = useHelpTarget();
  const [chosen, setChosen] = useState(1);

  useEffect(() => scrollWorkspaceToTop(), []);

  return (
    <div className="help-tab" data-screen="getting-started">
      <header className="help-header">
        <p className="eyebrow">{t('A FRIENDLY WALK AROUND')}</p>
        <h2>{t('Getting started')}</h2>
      </header>
      <div className="help-banner">
        <p>
          {t(
            'Follow the animated pointer to explore services, employees, calendars, clients, waiting lists, monthly and yearly PDF reports, and your first booking. The guide does not create or change records.',
          )}
        </p>
        <button type="button" className="button primary" title={t('Replay interactive dashboard guide')} onClick={startGuidedTour}>
          <PlayCircle size={16} aria-hidden="true" />
          {t('Replay dashboard guide')}
        </button>
        <small>{t('Skip anytime with Skip guide or Escape. Reduced-motion preferences are respected.')}</small>
      </div>
      <StepStrip current={chosen} onChoose={setChosen} />
      <div className="help-steps">
        {startSteps.map((step, index) => {
          const number = index + 1;
          const Icon = step.icon;
          return (
            <article key={number} className={chosen === number ? 'help-step current' : 'help-step'}>
              <div className="help-step-head">
                <span className="help-icon">
                  <Icon size={18} aria-hidden="true" />
                </span>
                <span className="pill">{t('Step {{n}}', { n: number, defaultValue: `Step ${number}` })}</span>
              </div>
              <h3>{t(stripPills[index] ?? '')}</h3>
              <p className="help-muted">{t(step.line)}</p>
              <ul className="help-checklist">
                {step.checklist.map((item) => (
                  <li key={item}>
                    <Check size={14} aria-hidden="true" />
                    {t(item)}
                  </li>
                ))}
              </ul>
              <div className="help-actions">
                {step.actions.map((action) => (
                  <button key={action.label} type="button" className="button ghost small" onClick={() => follow(action.target)}>
                    {t(action.label)}
                  </button>
                ))}
              </div>
            </article>
          );
        })}
      </div>
    </div>
  );
}
