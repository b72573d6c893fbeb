import type { Settings } from '../../core/snapshot';

export interface StatutoryRuleField {
  name: 'epfEmployeeRate' | 'epfEmployerRate' | 'etfEmployerRate' | 'standardDailyHours' | 'overtimeNormalRate' | 'overtimeHolidayRate' | 'payCutoffDay';
  label: string;
  step: number;
  min: number;
  max: number;
  defaultValue: number;
  help: string;
}

export const statutoryRuleFields: readonly StatutoryRuleField[] = [
  { name: 'epfEmployeeRate', label: 'Employee EPF Contribution (%)', step: 0.5, min: 0, max: 100, defaultValue: 8, help: 'Standard statutory employee deduction (default: 8.0%).' },
  { name: 'epfEmployerRate', label: 'Employer EPF Contribution (%)', step: 0.5, min: 0, max: 100, defaultValue: 12, help: 'Statutory company EPF contribution (default: 12.0%).' },
  { name: 'etfEmployerRate', label: 'Employer ETF Contribution (%)', step: 0.5, min: 0, max: 100, defaultValue: 3, help: 'Employee Trust Fund contribution (default: 3.0%).' },
  { name: 'standardDailyHours', label: 'Standard Daily Hours (for Hourly Rate)', step: 0.5, min: 1, max: 24, defaultValue: 8, help: 'Hours used to derive employee hourly wage (default: 8.0 hrs).' },
  { name: 'overtimeNormalRate', label: 'Normal Day Overtime Multiplier', step: 0.25, min: 1, max: 5, defaultValue: 1.5, help: 'Rate applied to extra hours on standard workdays (default: 1.50×).' },
  { name: 'overtimeHolidayRate', label: 'Holiday / Weekend Overtime Multiplier', step: 0.25, min: 1, max: 5, defaultValue: 2, help: 'Rate applied on non-working days & holidays (default: 2.00×).' },
  { name: 'payCutoffDay', label: 'Pay Cutoff Day of Month', step: 1, min: 1, max: 31, defaultValue: 25, help: 'Monthly attendance cutoff day (e.g. 25th of every month).' },
];

export const payFrequencies: readonly [string, string][] = [
  ['monthly', 'Monthly'],
  ['biweekly', 'Bi-weekly (Fortnightly)'],
  ['weekly', 'Weekly'],
];

/** The stored number of a rule, or its default when the settings document lacks it. */
export function storedRuleValue(settings: Settings, field: StatutoryRuleField): number {
  const value = settings[field.name];
  return typeof value === 'number' && Number.isFinite(value) ? value : field.defaultValue;
}
