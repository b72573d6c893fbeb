import { describe, expect, it } from 'vitest';
import { hubArticles, matchingArticles, shownArticle } from './hubArticles';

const ids = (query: string) => matchingArticles(hubArticles, query).map((article) => article.id);

describe('hub search', () => {
  it.each([
    ['', hubArticles.map((article) => article.id)],
    ['   ', hubArticles.map((article) => article.id)],
    ['  SQLITE ', ['arch']],
    ['badge', ['directory', 'kiosk_audit']],
    ['Payroll & Statutory', ['payroll_statutory']],
    ['letterhead', ['official_docs']],
    ['no such thing', []],
  ])('"%s" lists %j', (query, expected) => {
    expect(ids(query)).toEqual(expected);
  });

  it('searches section headings, bodies and bullets but not tips', () => {
    expect(ids('Buddy-Punch Prevention')).toEqual(['kiosk_audit']);
    expect(ids('write-ahead logging')).toEqual(['arch']);
    const tip = hubArticles[0]?.sections[0]?.tip ?? '';
    expect(tip.length).toBeGreaterThan(0);
    expect(ids(tip)).toEqual([]);
  });
});

describe('shown article', () => {
  it.each([
    ['the chosen one while it is listed', 'payroll', 'payroll_statutory', 'payroll_statutory'],
    ['the first listed when the chosen one is filtered out', 'badge', 'arch', 'directory'],
    ['the first article when nothing is listed', 'no such thing', 'payroll_statutory', 'arch'],
  ])('is %s', (_name, query, chosen, shown) => {
    expect(shownArticle(hubArticles, matchingArticles(hubArticles, query), chosen)?.id).toBe(shown);
  });
});

describe('articles', () => {
  it('open the screen or settings tab their button names', () => {
    expect(hubArticles.map((article) => [article.id, article.route ?? null, article.routeLabel ?? null])).toEqual([
      ['arch', '/settings?tab=data', 'Settings > Data & Backups'],
      ['directory', '/employees', 'Employees Directory'],
      ['kiosk_audit', '/kiosk', 'Launch Punch Kiosk'],
      ['attendance_breaks', '/attendance', 'Open Attendance Register'],
      ['leaves_calendar', '/leave', 'Open Time Off'],
      ['payroll_statutory', '/payroll', 'Open Payroll'],
      ['official_docs', '/settings?tab=documents', 'Settings > Letters & Letterhead'],
      ['security_shortcuts', null, null],
    ]);
  });

  it('claim no encryption and no cryptographic checksums', () => {
    const texts = JSON.stringify(hubArticles).toLowerCase();
    expect(texts).not.toMatch(/encrypt|cryptograph|checksum/);
  });
});
