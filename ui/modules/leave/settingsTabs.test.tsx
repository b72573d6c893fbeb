import { fireEvent, render, screen, within } from '@testing-library/react';
import { useState } from 'react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { Settings } from '../../core/snapshot';
import { makeSnapshot } from '../../core/testing/snapshot';
import { useWorkspaceStore } from '../../core/workspaceStore';
import { SettingsTabContext, type SettingsWorkingState } from '../settings/settingsTab';
import { HolidaysTab } from './HolidaysTab';
import { LeaveTypesTab } from './LeaveTypesTab';
import { initialHolidays, initialLeaveTypes } from './settingsLists';

const snapshot = makeSnapshot();
let working: SettingsWorkingState;
const save = vi.fn(async () => true);

// What the settings screen gives its tabs: the working state, its change function and the save.
function Provider({ children }: { children: React.ReactNode }) {
  const [state, setState] = useState<SettingsWorkingState>(working);
  working = state;
  return (
    <SettingsTabContext.Provider
      value={{
        data: snapshot,
        working: state,
        onWorkingChange: (change) => setState((current) => ({ ...current, ...change })),
        busy: false,
        save,
      }}
    >
      {children}
    </SettingsTabContext.Provider>
  );
}

beforeEach(() => {
  useWorkspaceStore.setState({ data: snapshot, toast: null });
  save.mockClear();
  working = {
    companyLogo: '', companySignature: '', companySeal: '', breakMinutes: 60, autoClockOut: true, requireNicOnboarding: false,
    requireEmergencyContact: false, requireBankOnboarding: false,
    leaveTypes: initialLeaveTypes(snapshot.settings), holidays: initialHolidays(snapshot.settings),
  };
});

const toast = () => useWorkspaceStore.getState().toast;

describe('working lists at opening', () => {
  it('start from the stored lists, else the core types and the built-in calendar', () => {
    expect(initialLeaveTypes(snapshot.settings).map((type) => `${type.name}:${type.days}`)).toEqual(['Annual:21', 'Casual:7', 'Sick:14', 'Unpaid:0']);
    expect(initialHolidays(snapshot.settings).map((holiday) => holiday.id)).toEqual(['h-1', 'h-2', 'h-3', 'h-4', 'h-5', 'h-6', 'h-7', 'h-8']);
    const stored = { ...snapshot.settings, holidays: [{ id: 'x', name: 'Founders Day', date: '2026-09-09', type: 'Company' }] } as Settings;
    expect(initialHolidays(stored)).toEqual([{ id: 'x', name: 'Founders Day', date: '2026-09-09', type: 'Company' }]);
  });
});

describe('leave types tab', { timeout: 20_000 }, () => {
  const add = (name: string, days?: string) => {
    fireEvent.change(screen.getByLabelText('Leave type name'), { target: { value: name } });
    if (days !== undefined) fireEvent.change(screen.getByLabelText('Days per year'), { target: { value: days } });
    fireEvent.click(screen.getByRole('button', { name: 'Add to List' }));
  };

  it('adds a category once, refusing names and ids that exist in any case', () => {
    render(<Provider><LeaveTypesTab /></Provider>);
    add('  ');
    expect(working.leaveTypes).toHaveLength(4);
    add('annual');
    expect(toast()).toEqual({ text: 'A leave type with this name already exists', error: true });
    add('__proto__', '500');
    expect(toast()).toEqual({ text: 'Added __proto__ leave category', error: false });
    expect(working.leaveTypes[4]).toEqual({ id: '__proto__', name: '__proto__', days: 365, paid: true, color: 'violet' });
    expect((screen.getByLabelText('Leave type name') as HTMLInputElement).value).toBe('');
    expect((screen.getByLabelText('Days per year') as HTMLInputElement).value).toBe('10');
    add('__PROTO__');
    expect(toast()?.error).toBe(true);
    expect(working.leaveTypes).toHaveLength(5);
  });

  it('clamps days, toggles paid, keeps core types and removes others', () => {
    render(<Provider><LeaveTypesTab /></Provider>);
    fireEvent.change(screen.getByLabelText('Sick days limit'), { target: { value: '-4' } });
    fireEvent.change(screen.getByLabelText('Casual days limit'), { target: { value: '12.6' } });
    fireEvent.click(screen.getByRole('button', { name: 'Unpaid: Unpaid' }));
    expect(working.leaveTypes.map((type) => [type.days, type.paid])).toEqual([[21, true], [13, true], [0, true], [0, true]]);
    expect(screen.getAllByText('Core')).toHaveLength(4);
    add('Study');
    fireEvent.click(screen.getByRole('button', { name: 'Remove Study' }));
    expect(working.leaveTypes.map((type) => type.name)).toEqual(['Annual', 'Casual', 'Sick', 'Unpaid']);
    fireEvent.click(screen.getByRole('button', { name: 'Save leave policies' }));
    expect(save).toHaveBeenCalledWith(undefined, 'Leave categories and allowances saved successfully');
  });
});

describe('holidays tab', { timeout: 20_000 }, () => {
  it('says holidays are named in requests, not excluded from them', () => {
    render(<Provider><HolidaysTab /></Provider>);
    expect(screen.getByText('Designate official public, mercantile, bank, and company holidays. Leave requests name the holidays they include.')).toBeTruthy();
  });

  it('adds holidays in date order with unique ids and removes them', () => {
    const now = vi.spyOn(Date, 'now').mockReturnValue(1_780_000_000_000);
    render(<Provider><HolidaysTab /></Provider>);
    const addHoliday = (name: string, date: string) => {
      fireEvent.change(screen.getByLabelText('Holiday Name'), { target: { value: name } });
      fireEvent.change(screen.getByLabelText('Date (YYYY-MM-DD)'), { target: { value: date } });
      fireEvent.click(screen.getByRole('button', { name: 'Add Holiday' }));
    };
    addHoliday('', '2026-05-01');
    expect(toast()).toEqual({ text: 'Please enter a holiday name and date', error: true });
    fireEvent.change(screen.getByLabelText('Category / Type'), { target: { value: 'Mercantile' } });
    addHoliday(' Bank Closing ', '2026-05-01');
    addHoliday('Second', '2026-05-01');
    now.mockRestore();
    expect(toast()).toEqual({ text: 'Holiday “Second” added. Save preferences to apply.', error: false });
    const may = working.holidays.filter((holiday) => holiday.date === '2026-05-01');
    expect(may.map((holiday) => [holiday.id, holiday.name, holiday.type])).toEqual([
      ['h-4', 'International Workers Day (May Day)', 'Public'],
      ['hol-1780000000000', 'Bank Closing', 'Mercantile'],
      ['hol-1780000000001', 'Second', 'Mercantile'],
    ]);
    const rows = within(screen.getByRole('table', { name: 'Holidays' })).getAllByRole('row');
    expect(rows).toHaveLength(1 + 10);
    fireEvent.click(within(rows[1] as HTMLElement).getByRole('button', { name: 'Delete holiday' }));
    expect(toast()).toEqual({ text: 'Holiday removed. Save preferences to apply.', error: false });
    expect(working.holidays[0]?.id).toBe('h-2');
    fireEvent.click(screen.getByRole('button', { name: 'Save Holiday Calendar' }));
    expect(save).toHaveBeenCalledWith(undefined, undefined);
  });
});
