import { parseMinorUnits } from '../../core/money';
import type { RequestInput } from '../../core/request/schemas';

/**
 * The `payroll` request from the draft form's texts: the two totals as typed, in minor units of
 * `currency`. Throws the first amount's message ("Enter a non-negative amount with at most 2
 * decimal places", "The amount is too large"); the period is left to the request's schema.
 */
export function draftRequest(fields: Readonly<Record<string, string>>, currency: string): RequestInput<'payroll'> {
  return {
    period: fields.period ?? '',
    allowances: parseMinorUnits(fields.allowances ?? '', currency),
    deductions: parseMinorUnits(fields.deductions ?? '', currency),
  };
}
