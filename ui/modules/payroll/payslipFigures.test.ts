import { describe, expect, it } from 'vitest';
import { formatMoney } from '../../core/money';
import { figureInMinorUnits, payslipFigures } from './payslipFigures';

// salary (minor units), currency, then B H T P G E1 X D N E2 E3 in whole major units.
const examples: [number | undefined, string, number[]][] = [
  [28_000_000, 'LKR', [201_600, 42_000, 22_400, 14_000, 280_000, 16_128, 30_800, 51_928, 228_072, 24_192, 6_048]],
  [45_000_000, 'LKR', [324_000, 67_500, 36_000, 22_500, 450_000, 25_920, 49_500, 80_420, 369_580, 38_880, 9_720]],
  [12_345_678, 'LKR', [88_889, 18_519, 9_877, 6_173, 123_458, 7_111, 13_580, 25_691, 97_767, 10_667, 2_667]],
  [0, 'LKR', [0, 0, 0, 0, 0, 0, 0, 5_000, -5_000, 0, 0]],
  [500_000, 'LKR', [3_600, 750, 400, 250, 5_000, 288, 550, 5_838, -838, 432, 108]],
  [undefined, 'LKR', [201_600, 42_000, 22_400, 14_000, 280_000, 16_128, 30_800, 51_928, 228_072, 24_192, 6_048]],
  [28_000_000, 'KWD', [20_160, 4_200, 2_240, 1_400, 28_000, 1_613, 3_080, 9_693, 18_307, 2_419, 605]],
  [12_345_678, 'KWD', [8_889, 1_852, 988, 617, 12_346, 711, 1_358, 7_069, 5_277, 1_067, 267]],
  [280_000, 'JPY', [201_600, 42_000, 22_400, 14_000, 280_000, 16_128, 30_800, 51_928, 228_072, 24_192, 6_048]],
];

describe('payslip figures', () => {
  it.each(examples)('salary %j in %s', (salary, currency, expected) => {
    const f = payslipFigures(salary, currency);
    expect([f.basic, f.housing, f.transport, f.performance, f.gross, f.employeeEpf, f.tax, f.deductions, f.net, f.employerEpf, f.employerEtf]).toEqual(expected);
    expect([f.health, f.welfare]).toEqual([3_500, 1_500]);
    expect(f.deductions).toBe(f.employeeEpf + f.tax + f.health + f.welfare);
  });

  it('rounds every half up, on the basic salary and on gross', () => {
    // 0.72 × 0.50 = 0.36 → 0; 0.72 × 0.70 = 0.504 → 1; basic 13 gives EPF 1.04 → 1, employer EPF 1.56 → 2.
    expect(payslipFigures(50, 'LKR').basic).toBe(0);
    expect(payslipFigures(70, 'LKR').basic).toBe(1);
    const f = payslipFigures(1_806, 'LKR'); // S = 18.06: B = 13.0032 → 13, G = 13 + 3 + 1 + 1 = 18
    expect([f.basic, f.gross, f.employeeEpf, f.tax, f.employerEpf, f.employerEtf]).toEqual([13, 18, 1, 2, 2, 0]);
    // Exact halves: S = 12.50 → P = 0.625 → 1; S = 10 → P = 0.5 → 1, T = 0.8 → 1, H = 1.5 → 2.
    expect(payslipFigures(1_250, 'LKR').performance).toBe(1);
    expect([payslipFigures(1_000, 'LKR').performance, payslipFigures(1_000, 'LKR').housing]).toEqual([1, 2]);
  });

  // The structure as literally stated, on doubles: it agrees with the integer computation on every
  // tie of every factor; a sweep of small salaries and a spread of large ones holds the two together.
  it.each(['JPY', 'LKR', 'KWD'])('agrees with rounding the double products in %s', (currency) => {
    const unit = currency === 'JPY' ? 1 : currency === 'LKR' ? 100 : 1000;
    const literal = (salary: number) => {
      const s = salary / unit;
      const b = Math.round(s * 0.72);
      const g = b + Math.round(s * 0.15) + Math.round(s * 0.08) + Math.round(s * 0.05);
      return [b, g, Math.round(b * 0.08), Math.round(g * 0.11), Math.round(b * 0.12), Math.round(b * 0.03)];
    };
    const salaries = [...Array(20_000).keys(), ...Array.from({ length: 2_000 }, (_, i) => 999_999_999 - i * 499_979)];
    for (const salary of salaries) {
      const f = payslipFigures(salary, currency);
      expect([f.basic, f.gross, f.employeeEpf, f.tax, f.employerEpf, f.employerEtf], `salary ${salary}`).toEqual(literal(salary));
    }
  });

  it.each([
    [28_000_000, 'LKR', 'basic', 'LKR\u00a0201,600.00'],
    [280_000, 'JPY', 'basic', '¥201,600'],
    [28_000_000, 'KWD', 'basic', 'KWD\u00a020,160.000'],
    [0, 'LKR', 'net', '-LKR\u00a05,000.00'],
  ] as const)('salary %i in %s shows %s as %s', (salary, currency, line, text) => {
    expect(formatMoney(figureInMinorUnits(payslipFigures(salary, currency)[line], currency), currency)).toBe(text);
  });
});
