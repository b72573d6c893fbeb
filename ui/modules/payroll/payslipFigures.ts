/*
 * The payslip's figures. They follow the fixed pay structure, in whole major units of the
 * workspace currency: the monthly salary splits into basic 72 %, housing 15 %, transport 8 % and
 * performance 5 % (each rounded on its own, so gross can differ from the salary by a unit or
 * two); the employee pays EPF 8 % of basic, APIT / PAYE 11 % of gross and two fixed amounts; the
 * employer adds EPF 12 % and ETF 3 % of basic, outside the deductions.
 *
 * Every figure is computed in integers from the salary in minor units, rounding halves up:
 * floating percentages of minor units (or toFixed) drift a unit on salaries such as 123,456.78.
 */
import { currencyDecimals } from '../../core/money';

/** What the payslip assumes when an employee has no salary on record (280,000.00 in LKR). */
export const defaultPayslipSalary = 28_000_000;

/** Monthly health insurance and staff welfare deductions, in whole major units. */
export const healthInsurance = 3_500;
export const staffWelfare = 1_500;

export interface PayslipFigures {
  basic: number;
  housing: number;
  transport: number;
  performance: number;
  gross: number;
  employeeEpf: number;
  tax: number;
  health: number;
  welfare: number;
  deductions: number;
  net: number;
  employerEpf: number;
  employerEtf: number;
}

// floor(numerator / denominator + 1/2) for a positive denominator: rounding half up, negatives
// included, exactly.
function roundHalfUp(numerator: bigint, denominator: bigint): bigint {
  const shifted = 2n * numerator + denominator;
  const twice = 2n * denominator;
  const quotient = shifted / twice;
  return shifted % twice < 0n ? quotient - 1n : quotient;
}

/**
 * The payslip lines, in whole major units, for a monthly salary in minor units of `currency`
 * (an absent or unusable salary counts as 28,000,000 minor units).
 */
export function payslipFigures(salary: number | null | undefined, currency: string): PayslipFigures {
  const minor = typeof salary === 'number' && Number.isSafeInteger(salary) ? salary : defaultPayslipSalary;
  const unit = 10n ** BigInt(currencyDecimals(currency));
  const share = (percent: bigint) => roundHalfUp(BigInt(minor) * percent, 100n * unit);
  const basic = share(72n);
  const housing = share(15n);
  const transport = share(8n);
  const performance = share(5n);
  const gross = basic + housing + transport + performance;
  const employeeEpf = roundHalfUp(basic * 8n, 100n);
  const tax = roundHalfUp(gross * 11n, 100n);
  const deductions = employeeEpf + tax + BigInt(healthInsurance + staffWelfare);
  return {
    basic: Number(basic),
    housing: Number(housing),
    transport: Number(transport),
    performance: Number(performance),
    gross: Number(gross),
    employeeEpf: Number(employeeEpf),
    tax: Number(tax),
    health: healthInsurance,
    welfare: staffWelfare,
    deductions: Number(deductions),
    net: Number(gross - deductions),
    employerEpf: Number(roundHalfUp(basic * 12n, 100n)),
    employerEtf: Number(roundHalfUp(basic * 3n, 100n)),
  };
}

/** A whole major-unit figure in minor units, ready for `formatMoney`. */
export function figureInMinorUnits(figure: number, currency: string): number {
  return figure * 10 ** currencyDecimals(currency);
}
