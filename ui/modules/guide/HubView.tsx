import { ArrowRight, Lightbulb, Search, X } from 'lucide-react';
import { useMemo } from 'react';
import { Modal } from '../../core/components/Modal';
import { useGuideState } from './guideState';
import { hubArticles, matchingArticles, shownArticle } from './hubArticles';

export interface HubViewProps {
  onClose(): void;
  /** Closes the guide and opens a route. */
  onRoute(route: string): void;
}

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
      <div className="guide-switch" role="group" aria-label="Guide view">
        <button type="button" aria-pressed={false} onClick={() => set({ view: 'tour' })}>
          Step-by-Step Tour
        </button>
        <button type="button" aria-pressed>
          All-in-One Hub
        </button>
      </div>
      <div className="guide-hub-body">
        <nav className="guide-hub-list" aria-label="Guide articles">
          <div className="guide-search">
            <Search size={15} aria-hidden="true" />
            <input
              type="search"
              value={search}
              placeholder="Search guide & rules..."
              aria-label="Search guide & rules..."
              onChange={(event) => set({ search: event.target.value })}
            />
            {search.length > 0 && (
              <button type="button" className="icon-button" aria-label="Clear search" title="Clear search" onClick={() => set({ search: '' })}>
                <X size={14} aria-hidden="true" />
              </button>
            )}
          </div>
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
