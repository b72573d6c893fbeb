import { describe, expect, it } from 'vitest';
import { makeSnapshot } from '../../core/testing/snapshot';
import { builtInHolidays } from '../leave/holidays';
import { marksAfterSave, recopyWorkingState, workingStateOf } from './workingState';

const settings = makeSnapshot().settings;

describe('the settings working state', () => {
  it('starts from the stored values, the core leave types and the built-in calendar', () => {
    const working = workingStateOf({ ...settings, leaveDays: 18, autoDeductBreakMinutes: 30 });
    expect(working.leaveTypes.map((type) => [type.id, type.days])).toEqual([
      ['Annual', 18],
      ['Casual', 7],
      ['Sick', 14],
      ['Unpaid', 0],
    ]);
    expect(working.holidays).toEqual(builtInHolidays);
    expect(working.breakMinutes).toBe(30);
  });

  it('copies a new snapshot only into members nobody edited', () => {
    const working = { ...workingStateOf(settings), companyLogo: 'data:image/png;base64,EDIT', breakMinutes: 90 };
    const next = recopyWorkingState(working, new Set(['companyLogo']), {
      ...settings,
      companyLogo: 'data:image/png;base64,NEW',
      autoDeductBreakMinutes: 20,
      holidays: [{ id: 'x', name: 'Founders Day', date: '2026-09-01', type: 'Company' }],
    });
    expect(next.companyLogo).toBe('data:image/png;base64,EDIT');
    expect(next.breakMinutes).toBe(20);
    expect(next.holidays.map((holiday) => holiday.id)).toEqual(['x']);
  });

  it('returns the same object when the snapshot changes nothing', () => {
    const working = workingStateOf(settings);
    expect(recopyWorkingState(working, new Set(), { ...settings })).toBe(working);
  });

  it('clears the marks of what a save sent, but not of members edited again meanwhile', () => {
    const sent = workingStateOf(settings);
    const now = { ...sent, companySeal: 'data:image/png;base64,LATER' };
    expect([...marksAfterSave(new Set(['companyLogo', 'companySeal']), sent, now)]).toEqual(['companySeal']);
  });
});
