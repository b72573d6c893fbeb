import { minorUnitsText, parseMinorUnits } from '../../../core/money';

/** The highest salary the service accepts, in minor units. */
export const maxSalary = 1_000_000_000;

/**
 * The monthly salary as a CSV cell: major units with the currency's decimals, computed in
 * integers ("120000.50" LKR, "5000" JPY); empty when the snapshot carries no salary (roles that
 * may not see pay).
 */
export function salaryCell(salary: number | undefined, currency: string): string {
  return typeof salary === 'number' ? minorUnitsText(salary, currency) : '';
}

// A currency code or symbol before or after the amount: "LKR 1,000", "Rs. 1,000", "$1,000", "1000 €".
const currencyBefore = /^(?:[A-Z]{3}|Rs\.?|\p{Sc})\s*/u;
const currencyAfter = /\s*(?:[A-Z]{3}|\p{Sc})$/u;
const plainAmount = /^\d+(?:\.\d+)?$/;
// Thousands separated by commas or spaces, every group after the first of exactly three digits.
const groupedAmount = /^\d{1,3}(?:([,\s\u00a0\u202f])\d{3})(?:\1\d{3})*(?:\.\d+)?$/u;

export type ImportedSalary = { ok: true; salary: number | undefined } | { ok: false };

/**
 * A salary cell of an imported roster in minor units. Only an unambiguous amount is read: digits
 * with an optional decimal point and at most the currency's decimals, optionally grouped in
 * thousands and marked with a currency. Anything else (a decimal comma, a sign, "50k", "1e5", an
 * amount above the service's limit) is refused rather than guessed. Empty or zero means no salary.
 */
export function importedSalary(cell: string, currency: string): ImportedSalary {
  const text = cell.trim().replace(currencyBefore, '').replace(currencyAfter, '').trim();
  if (text === '') return { ok: true, salary: undefined };
  let digits: string;
  if (plainAmount.test(text)) digits = text;
  else if (groupedAmount.test(text)) digits = text.replace(/[,\s\u00a0\u202f]/gu, '');
  else return { ok: false };
  let salary: number;
  try {
    salary = parseMinorUnits(digits, currency);
  } catch {
    return { ok: false };
  }
  if (salary > maxSalary) return { ok: false };
  return { ok: true, salary: salary === 0 ? undefined : salary };
}
