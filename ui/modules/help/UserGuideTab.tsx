import { ChevronDown, Compass } from 'lucide-react';
import { useEffect, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { SearchBox } from '../../core/components/SearchBox';
import './help.css';
import { type GuideTopic, guideTopics, matchingTopics } from './guideTopics';
import { startGuidedTour, useHelpTarget } from './helpTargets';
import { StepStrip } from './StepStrip';

/** Settings tab "User guide": searchable topics, each with its steps and its screen. */
export function UserGuideTab() {
  const { t } = useTranslation();
  const [search, setSearch] = useState('');
  const [open, setOpen] = useState<ReadonlySet<string>>(() => new Set());
  const [scrollTo, setScrollTo] = useState<string | null>(null);
  const listed = useMemo(() => matchingTopics(guideTopics, search, (text) => t(text)), [search, t]);

  // Scrolls after the card has been drawn (a pill may first have to clear the search).
  useEffect(() => {
    if (!scrollTo) return;
    const card = document.getElementById(`guide-topic-${scrollTo}`);
    if (card && typeof card.scrollIntoView === 'function') {
      const still = window.matchMedia?.('(prefers-reduced-motion: reduce)').matches === true;
      card.scrollIntoView({ behavior: still ? 'auto' : 'smooth', block: 'center' });
    }
    setScrollTo(null);
  }, [scrollTo, listed]);

  const toggle = (id: string) =>
    setOpen((current) => {
      const next = new Set(current);
      if (next.has(id)) next.delete(id);
      else next.add(id);
      return next;
    });

  const choosePill = (step: number) => {
    const topic = guideTopics.find((item) => item.stepNumber === step);
    if (!topic) return;
    if (!listed.includes(topic)) setSearch('');
    setOpen((current) => new Set(current).add(topic.id));
    setScrollTo(topic.id);
  };

  return (
    <div className="help-tab" data-screen="user-guide">
      <header className="help-header">
        <p className="eyebrow">{t('HELP FOR EVERYDAY WORK')}</p>
        <h2>{t('User guide')}</h2>
        <p className="help-muted">
          {t('From your first service to a fully booked week. Find a topic below and follow the steps at your own pace.')}
        </p>
      </header>
      <div className="help-banner">
        <div>
          <strong>{t('New here? Start with a quick walk around.')}</strong>
          <p className="help-muted">{t('Follow the animated pointer, then use this guide whenever you need a reminder.')}</p>
        </div>
        <button type="button" className="button primary" title={t('Start interactive walkthrough')} onClick={startGuidedTour}>
          <Compass size={16} aria-hidden="true" />
          {t('Start tour')}
        </button>
      </div>
      <div className="help-search">
        <h3 aria-hidden="true">{t('Search the guide')}</h3>
        <SearchBox
          value={search}
          label={t('Search the guide')}
          placeholder={t('Try QR, pricing, backups or calendar...')}
          onChange={setSearch}
        />
      </div>
      <StepStrip onChoose={choosePill} />
      <p className="help-count" aria-live="polite">
        {t('{{n}} topics', { n: listed.length, defaultValue: `${listed.length} topics` })}
      </p>
      {listed.length === 0 ? (
        <div className="help-none">
          <p>{t('No topics matched your search.')}</p>
          <button type="button" className="button ghost small" onClick={() => setSearch('')}>
            {t('Reset search')}
          </button>
        </div>
      ) : (
        <div className="help-topics">
          {listed.map((topic) => (
            <TopicCard key={topic.id} topic={topic} expanded={open.has(topic.id)} onToggle={() => toggle(topic.id)} />
          ))}
        </div>
      )}
    </div>
  );
}

interface TopicCardProps {
  topic: GuideTopic;
  expanded: boolean;
  onToggle(): void;
}

function TopicCard({ topic, expanded, onToggle }: TopicCardProps) {
  const { t } = useTranslation();
  const follow = useHelpTarget();
  const Icon = topic.icon;
  const target = topic.target;
  return (
    <article id={`guide-topic-${topic.id}`} className={expanded ? 'help-topic open' : 'help-topic'}>
      <button
        type="button"
        className="help-topic-head"
        aria-expanded={expanded}
        aria-controls={`guide-topic-body-${topic.id}`}
        onClick={onToggle}
      >
        <span className="help-icon">
          <Icon size={18} aria-hidden="true" />
        </span>
        <span className="help-topic-text">
          <strong>{t(topic.title)}</strong>
          <small>{t(topic.summary)}</small>
        </span>
        <ChevronDown size={18} aria-hidden="true" className="help-chevron" />
      </button>
      {expanded && (
        <div id={`guide-topic-body-${topic.id}`} className="help-topic-body">
          <ol>
            {topic.steps.map((step) => (
              <li key={step}>{t(step)}</li>
            ))}
          </ol>
          <button type="button" className="button ghost small" onClick={() => (target ? follow(target) : undefined)}>
            {t(target ? topic.actionLabel : 'Go to section →')}
          </button>
        </div>
      )}
    </article>
  );
}
