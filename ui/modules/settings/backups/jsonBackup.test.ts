import { describe, expect, it } from 'vitest';
import type { Snapshot } from '../../../core/snapshot';
import { makeSnapshot } from '../../../core/testing/snapshot';
import {
  backupFileName, backupView, buildPortableBackup, invalidBackupText, portableBackupText, readPortableBackup,
} from './jsonBackup';

const live = makeSnapshot();
const employee = { id: 'e1', firstName: 'Kamal', lastName: 'Perera', code: 'EMP-0001' };

function check(file: unknown) {
  return readPortableBackup(typeof file === 'string' ? file : JSON.stringify(file), live.settings, Date.parse('2026-03-05T10:00:00Z'));
}

describe('portable JSON backup files', () => {
  it('names the file after the company slug and the UTC date', () => {
    const now = new Date('2026-03-05T23:30:00Z');
    expect(backupFileName('Acme & Sons Ltd.', now)).toBe('nuvelo-hr-backup-acme---sons-ltd--2026-03-05.json');
    expect(backupFileName('Acme', now, 'safety-backup')).toBe('safety-backup-acme-2026-03-05.json');
  });

  it('writes the session token as null and keeps every other member', () => {
    const backup = buildPortableBackup(live, { e1: { nationalId: '901234567V' } }, new Date('2026-03-05T10:00:00Z'));
    const text = portableBackupText(backup);
    expect(text).toContain('"sessionToken": null');
    expect(text).not.toContain('wvqxij_xpt_token');
    const parsed = JSON.parse(text);
    expect(parsed).toMatchObject({ version: '1.0', exportedAt: '2026-03-05T10:00:00.000Z', company: 'Acme Lanka' });
    expect(Object.keys(parsed.snapshot).sort()).toEqual(Object.keys(live).sort());
    expect(check(text).ok).toBe(true);
  });

  it.each([
    ['a bare array', [live], invalidBackupText],
    ['null', null, invalidBackupText],
    ['a number', 5, invalidBackupText],
    ['an object without settings or employees', { snapshot: { users: [] } }, invalidBackupText],
    ['a snapshot that is not an object', { snapshot: 'x', settings: {} }, invalidBackupText],
    ['employees as text', { snapshot: { employees: 'x' } }, invalidBackupText],
    ['attendance as an object', { snapshot: { employees: [], attendance: {} } }, invalidBackupText],
    ['a list holding a non-record', { snapshot: { employees: [employee, 3] } }, invalidBackupText],
    ['settings with bad working days', { snapshot: { settings: { workdays: 5 } } }, invalidBackupText],
    ['settings that are a list', { snapshot: { settings: [] } }, invalidBackupText],
    ['a profile holding a number', { snapshot: { employees: [] }, extendedProfiles: { e1: { nationalId: 5 } } }, invalidBackupText],
    ['a profile photo that is a link', { snapshot: { employees: [] }, extendedProfiles: { e1: { avatarUrl: 'https://x/y.png' } } }, invalidBackupText],
    ['profiles as a list', { snapshot: { employees: [] }, extendedProfiles: [] }, invalidBackupText],
    ['text that is not JSON', '{"snapshot":', null],
  ])('refuses %s', (_case, file, message) => {
    const result = check(file);
    expect(result.ok).toBe(false);
    if (!result.ok && message) expect(result.message).toBe(message);
    if (!result.ok && !message) expect(result.message.length).toBeGreaterThan(0);
  });

  it.each([
    ['a bare snapshot', { settings: { company: 'Bare Co' }, employees: [employee] }, 'Bare Co', 1, 0],
    ['only employees', { snapshot: { employees: [employee, employee] }, company: 'File Co' }, 'File Co', 2, 0],
    ['nothing naming the company', { snapshot: { employees: [] } }, 'Nuvelo Workspace', 0, 0],
    [
      'profiles with allowances and photos',
      {
        snapshot: { settings: { company: 'P Co' }, employees: [employee] },
        extendedProfiles: { e1: { avatarUrl: 'data:image/png;base64,AA', customLeaveAllowances: { Annual: 30 } } },
      },
      'P Co',
      1,
      1,
    ],
  ])('accepts %s', (_case, file, company, employees, profiles) => {
    const result = check(file);
    expect(result.ok).toBe(true);
    if (!result.ok) return;
    expect(result.backup.preview).toMatchObject({ company, employees, profiles, version: '1.0' });
    expect(result.backup.preview.exportedAt).toBe(Date.parse('2026-03-05T10:00:00Z'));
  });

  it('shows only settings and record lists over the live workspace', () => {
    const file = {
      user: { id: 'intruder', name: 'Mallory', email: 'm@x.lk', role: 'Administrator', isPrimary: true },
      users: [],
      sessionToken: 'stolen',
      demo: true,
      today: '2020-01-01',
      store: { expenses: '[]' },
      audit: [{ id: 1, action: 'Forged', detail: '', actor: 'x', createdAt: '' }],
      settings: { company: 'Old Name', organizationSetupComplete: false },
      employees: [employee],
      shifts: [],
    } as unknown as Record<string, unknown>;
    const view: Snapshot = backupView(live, file);
    expect(view.user).toBe(live.user);
    expect(view.users).toBe(live.users);
    expect(view.sessionToken).toBe(live.sessionToken);
    expect(view.demo).toBe(live.demo);
    expect(view.today).toBe(live.today);
    expect(view.store).toBe(live.store);
    expect(view.audit).toBe(live.audit);
    expect(view.settings.company).toBe('Old Name');
    expect(view.settings.organizationSetupComplete).toBe(true);
    expect(view.employees).toEqual([employee]);
    expect(view.shifts).toEqual([]);
    expect(view.attendance).toBe(live.attendance);
  });
});
