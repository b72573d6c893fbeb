import { fireEvent, render, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import type { Snapshot } from '../../core/snapshot';
import { type SettingsTabApi, SettingsTabContext, type SettingsWorkingState } from '../settings/settingsTab';
import { PayrollRulesTab } from './PayrollRulesTab';
import { workspace } from './testData';

// A stand-in for the settings screen: it records what the common save would read from the form.
function showTab(data: Snapshot) {
  const saved: Record<string, string>[] = [];
  const api: SettingsTabApi = {
    data,
    working: {} as SettingsWorkingState,
    onWorkingChange: () => undefined,
    busy: false,
    save: async (form) => {
      saved.push(Object.fromEntries([...new FormData(form)].map(([name, value]) => [name, String(value)])));
      return true;
    },
  };
  const view = render(
    <SettingsTabContext.Provider value={api}>
      <PayrollRulesTab />
    </SettingsTabContext.Provider>,
  );
  return { saved, view };
}

const labels = [
  'Employee EPF Contribution (%)',
  'Employer EPF Contribution (%)',
  'Employer ETF Contribution (%)',
  'Standard Daily Hours (for Hourly Rate)',
  'Normal Day Overtime Multiplier',
  'Holiday / Weekend Overtime Multiplier',
  'Pay Cutoff Day of Month',
];

describe('payroll rules tab', () => {
  it('shows stored values, defaults for missing ones, and says the payslip does not use them', () => {
    const data = workspace();
    const { epfEmployeeRate: _gone, ...rest } = data.settings;
    const { saved } = showTab({ ...data, settings: { ...rest, overtimeNormalRate: 1.75, payFrequency: 'weekly' } as Snapshot['settings'] });
    expect(labels.map((label) => (screen.getByLabelText(label) as HTMLInputElement).value)).toEqual(['8', '12', '3', '8', '1.75', '2', '25']);
    expect((screen.getByLabelText('Standard Pay Cycle Frequency') as HTMLSelectElement).value).toBe('weekly');
    expect(screen.getByText('Stored for reference. Payslips use the standard rates (EPF 8% / 12%, ETF 3%).')).toBeTruthy();
    expect(screen.getByLabelText('Employee EPF Contribution (%)').getAttribute('step')).toBe('0.5');
    expect(screen.getByLabelText('Pay Cutoff Day of Month').getAttribute('max')).toBe('31');

    // An out-of-range value is not blocked here: the save and the service check it with their messages.
    fireEvent.change(screen.getByLabelText('Employee EPF Contribution (%)'), { target: { value: '150' } });
    fireEvent.click(screen.getByRole('button', { name: 'Save payroll policies' }));
    expect(saved).toEqual([
      {
        epfEmployeeRate: '150',
        epfEmployerRate: '12',
        etfEmployerRate: '3',
        standardDailyHours: '8',
        overtimeNormalRate: '1.75',
        overtimeHolidayRate: '2',
        payCutoffDay: '25',
        payFrequency: 'weekly',
      },
    ]);
  });

  it('shows a newly stored value', () => {
    const data = workspace();
    const { view } = showTab(data);
    expect((screen.getByLabelText('Employer ETF Contribution (%)') as HTMLInputElement).value).toBe('3');
    const next = { ...data, settings: { ...data.settings, etfEmployerRate: 3.5 } };
    view.rerender(
      <SettingsTabContext.Provider value={{ data: next, working: {} as SettingsWorkingState, onWorkingChange: () => undefined, busy: false, save: async () => true }}>
        <PayrollRulesTab />
      </SettingsTabContext.Provider>,
    );
    expect((screen.getByLabelText('Employer ETF Contribution (%)') as HTMLInputElement).value).toBe('3.5');
  });
});
