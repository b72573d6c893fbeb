import { describe, expect, it } from 'vitest';
import { defaultKioskPin } from '../../core/kioskPin';
import { guideTopics, matchingTopics, startSteps } from './guideTopics';

const ids = (query: string) => matchingTopics(guideTopics, query).map((topic) => topic.id);

describe('user guide search', () => {
  it.each([
    ['backups', ['backups-recovery']],
    ['pricing', []],
    ['qr', ['employees-roles', 'attendance-kiosk']],
    ['calendar', ['company-holidays', 'multilingual-support']],
    ['kiosk', ['attendance-kiosk', 'text-shortcuts', 'kiosk-station']],
    ['  SQLite ', ['backups-recovery', 'error-recovery']],
    ['photo', ['employees-roles', 'kiosk-station', 'camera-photo-audit']],
    [defaultKioskPin, ['attendance-kiosk']],
  ])('"%s" lists %j', (query, expected) => {
    expect(ids(query)).toEqual(expected);
  });

  it('lists all 16 topics for a search of spaces', () => {
    expect(ids('   ')).toHaveLength(16);
  });

  it('searches the texts as shown, after translation', () => {
    const shown = (text: string) => (text === 'Data backups & recovery' ? 'Sauvegardes' : text);
    expect(matchingTopics(guideTopics, 'sauvegardes', shown).map((topic) => topic.id)).toEqual(['backups-recovery']);
  });
});

describe('topics', () => {
  it('lead to their settings tabs and screens, the first four with their strip number', () => {
    expect(guideTopics.map((topic) => [topic.id, topic.target ?? null, topic.stepNumber ?? null])).toEqual([
      ['business-setup', { tab: 'general' }, 1],
      ['services-prices', { tab: 'payroll' }, 2],
      ['employees-roles', { route: '/employees' }, 3],
      ['attendance-kiosk', { route: '/kiosk' }, 4],
      ['leave-policies', { tab: 'leaves' }, null],
      ['company-holidays', { tab: 'holidays' }, null],
      ['payroll-statutory', { tab: 'payroll' }, null],
      ['official-documents', { tab: 'documents' }, null],
      ['backups-recovery', { tab: 'data' }, null],
      ['people-permissions', { tab: 'users' }, null],
      ['text-shortcuts', { tab: 'shortcuts' }, null],
      ['multilingual-support', { tab: 'language' }, null],
      ['audit-trail', { route: '/audit' }, null],
      ['kiosk-station', { tab: 'kiosk' }, null],
      ['camera-photo-audit', { route: '/attendance' }, null],
      ['error-recovery', { route: '/error-preview' }, null],
    ]);
  });

  it('name the factory kiosk PIN and claim no encryption', () => {
    const steps = guideTopics.flatMap((topic) => topic.steps);
    expect(steps).toContain(`If a badge is unavailable, staff enter their Employee ID and supervisor PIN (default: ${defaultKioskPin}).`);
    expect(steps).toContain('Export raw SQLite snapshots with verified integrity checks for secure offline archiving.');
    expect(steps).toContain('Generate and print digital employee ID badges containing unique QR codes.');
    expect(JSON.stringify([guideTopics, startSteps]).toLowerCase()).not.toMatch(/encrypt|cryptograph|checksum/);
  });
});
