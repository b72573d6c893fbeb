import { describe, expect, it } from 'vitest';
import { requestSchemas } from '../../core/request/schemas';
import type { Settings } from '../../core/snapshot';
import { makeSnapshot } from '../../core/testing/snapshot';
import { buildSettingsRecord, type SettingsFormTexts } from './settingsRecord';
import { workingStateOf } from './workingState';

const stored: Settings = {
  ...makeSnapshot().settings,
  companyLogo: 'data:image/png;base64,AAAA',
  companySeal: 'data:image/png;base64,BBBB',
  organizationSetupComplete: true,
  companyAddress: '1 Main Street',
  companyPhone: '+94 11 234 5678',
  leaveTypes: [{ id: 'Study', name: 'Study', days: 5, paid: false, color: 'cyan' }],
  holidays: [{ id: 'h-x', name: 'Founders Day', date: '2026-08-01', type: 'Company' }],
  graceMinutes: 12,
  workdays: [1, 2, 3, 4, 5, 6],
  payFrequency: 'weekly',
};

function form(values: Record<string, string>, workdays: string[] = []): SettingsFormTexts {
  return { values, workdays };
}

function record(texts: SettingsFormTexts | null, settings: Settings = stored) {
  return buildSettingsRecord(settings, texts, workingStateOf(settings)) as Record<string, unknown>;
}

describe('the common settings save record', () => {
  it('carries every stored member a form does not show, so nothing returns to its default', () => {
    const sent = record(form({ company: '  Acme Holdings  ' }));
    expect(sent).toMatchObject({
      company: 'Acme Holdings',
      organizationSetupComplete: true,
      companyLogo: 'data:image/png;base64,AAAA',
      companySeal: 'data:image/png;base64,BBBB',
      companySignature: '',
      companyAddress: '1 Main Street',
      leaveTypes: stored.leaveTypes,
      holidays: stored.holidays,
      graceMinutes: 12,
      workdays: [1, 2, 3, 4, 5, 6],
      payFrequency: 'weekly',
      inactivityLockMinutes: 15,
    });
    expect(requestSchemas.settings.safeParse(sent).success).toBe(true);
  });

  it.each([
    ['an empty text', '', 12],
    ['blanks', '   ', 12],
    ['not a number', 'abc', 12],
    ['a number', '20', 20],
    ['zero', '0', 0],
  ])('reads a number field given %s', (_case, text, expected) => {
    expect(record(form({ graceMinutes: text })).graceMinutes).toBe(expected);
  });

  it.each([
    ['epfEmployeeRate', 8],
    ['payCutoffDay', 25],
    ['kioskTimeoutSeconds', 30],
    ['inactivityLockMinutes', 15],
    ['minEmployeeAge', 18],
  ])('falls back to the default of %s when neither form nor settings has it', (member, fallback) => {
    const { [member]: _gone, ...rest } = stored as Record<string, unknown>;
    expect(record(form({ [member]: '' }), rest as Settings)[member]).toBe(fallback);
  });

  it.each([
    ['kioskStationName', '   ', 'Main Office Kiosk'],
    ['employeeCodePrefix', '', 'EMP'],
    ['companyWebsite', ' example.lk ', 'example.lk'],
    ['autoClockOutTime', '', '23:59'],
    ['autoClockOutTime', '22:30', '22:30'],
  ])('text %s given "%s" is "%s"', (member, text, expected) => {
    expect(record(form({ [member]: text }))[member]).toBe(expected);
  });

  it('keeps a choice when the form sends it empty', () => {
    expect(record(form({ accent: '', theme: 'dark' }))).toMatchObject({ accent: 'violet', theme: 'dark' });
  });

  it('takes every checked working day, and keeps the stored days when none is checked', () => {
    expect(record(form({ workdays: '6' }, ['0', '6'])).workdays).toEqual([0, 6]);
    expect(record(form({})).workdays).toEqual([1, 2, 3, 4, 5, 6]);
  });

  it('takes the leave allowances from the working list, else the form, else the stored value', () => {
    const working = {
      ...workingStateOf(stored),
      leaveTypes: [
        { id: 'Annual', name: 'Annual', days: 25, paid: true, color: 'violet' as const },
        { id: 'Sick', name: 'Sick', days: 10, paid: true, color: 'rose' as const },
      ],
    };
    const sent = buildSettingsRecord(stored, form({ casualLeaveDays: '9', sickLeaveDays: '3' }), working) as Record<string, unknown>;
    expect(sent).toMatchObject({ leaveDays: 25, casualLeaveDays: 9, sickLeaveDays: 10, leaveTypes: working.leaveTypes });
  });

  it('sends the working state: images, switches and the break minutes edited on another tab', () => {
    const working = { ...workingStateOf(stored), companyLogo: '', breakMinutes: 45, autoClockOut: false, requireBankOnboarding: true };
    const sent = buildSettingsRecord(stored, null, working) as Record<string, unknown>;
    expect(sent).toMatchObject({ companyLogo: '', autoDeductBreakMinutes: 45, autoClockOut: false, requireBankOnboarding: true });
  });
});
