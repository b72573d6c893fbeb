import { ArrowRight, Lightbulb } from 'lucide-react';
import { useMemo } from 'react';
import { FilterPills } from '../../core/components/FilterPills';
import { Modal } from '../../core/components/Modal';
import { SearchBox } from '../../core/components/SearchBox';
import type { GuideView } from './guideState';
import { useGuideState } from './guideState';
import { hubArticles, matchingArticles, shownArticle } from './hubArticles';

export interface HubViewProps {
  onClose(): void;
  /** Closes the guide and opens a route. */
  onRoute(route: string): void;
}

const views: readonly { value: GuideView; label: string }[] = [
  { value: 'tour', label: 'Step-by-Step Tour' },
  { value: 'hub', label: 'All-in-One Hub' },
];

export function HubView({ onClose, onRoute }: HubViewProps) {
  const { search, article: chosen, set } = useGuideState();
  const listed = useMemo(() => matchingArticles(hubArticles, search), [search]);
  const article = shownArticle(hubArticles, listed, chosen);
  const route = article?.route;

  return (
    <Modal
      title="Nuvelo HR Interactive Guide"
      description="All-in-One Comprehensive System Knowledge Base"
      className="guide-hub"
      closeLabel="Close guide"
      onClose={onClose}
    >
      <FilterPills label="Guide view" pills={views} value="hub" onChange={(view) => set({ view })} />
      <div className="guide-hub-body">
        <nav className="guide-hub-list" aria-label="Guide articles">
          <SearchBox value={search} placeholder="Search guide & rules..." onChange={(value) => set({ search: value })} />
          {listed.length === 0 && <p className="guide-none">No articles match your search.</p>}
          <ul>
            {listed.map((item) => (
              <li key={item.id}>
                <button
                  type="button"
                  aria-current={item.id === article?.id ? 'true' : undefined}
                  onClick={() => set({ article: item.id })}
                >
                  <small>{item.category}</small>
                  <strong>{item.title}</strong>
                </button>
              </li>
            ))}
          </ul>
        </nav>
        {article && (
          <article className="guide-article" aria-labelledby="guide-article-title">
            <p className="eyebrow">{article.category}</p>
            <h3 id="guide-article-title">{article.title}</h3>
            <p className="guide-summary">{article.summary}</p>
            {article.sections.map((section) => (
              <section key={section.heading}>
                <h4>{section.heading}</h4>
                <p>{section.body}</p>
                {section.bullets && (
                  <ul>
                    {section.bullets.map((bullet) => (
                      <li key={bullet}>{bullet}</li>
                    ))}
                  </ul>
                )}
                {section.tip && (
                  <p className="guide-tip">
                    <Lightbulb size={15} aria-hidden="true" />
                    <span>
                      <strong>Pro Tip:</strong> {section.tip}
                    </span>
                  </p>
                )}
              </section>
            ))}
            {route && (
              <button type="button" className="button primary" onClick={() => onRoute(route)}>
                {article.routeLabel ?? 'Open Feature'}
                <ArrowRight size={15} aria-hidden="true" />
              </button>
            )}
          </article>
        )}
      </div>
    </Modal>
  );
}
