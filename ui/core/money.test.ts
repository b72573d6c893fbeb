import { describe, expect, it } from 'vitest';
import { currencyDecimals, formatMoney, majorToMinorUnits, minorUnitsText, parseMinorUnits, sumMinorUnits } from './money';

describe('amounts', () => {
  it.each([
    ['LKR', 2],
    ['USD', 2],
    ['JPY', 0],
    ['BHD', 3],
  ])('%s has %i decimals', (currency, decimals) => {
    expect(currencyDecimals(currency)).toBe(decimals);
  });

  it.each([
    ['12.5', 'LKR', 1250],
    ['12.', 'LKR', 1200],
    ['12', 'LKR', 1200],
    ['0.01', 'LKR', 1],
    ['007.50', 'USD', 750],
    ['5', 'JPY', 5],
    ['1.234', 'BHD', 1234],
    ['90071992547409.91', 'LKR', 9_007_199_254_740_991],
  ])('parses %s %s as %i minor units', (text, currency, minor) => {
    expect(parseMinorUnits(text, currency)).toBe(minor);
  });

  it.each([
    ['0.125', 'LKR', 'Enter a non-negative amount with at most 2 decimal places'],
    ['-1', 'LKR', 'Enter a non-negative amount with at most 2 decimal places'],
    ['1e3', 'LKR', 'Enter a non-negative amount with at most 2 decimal places'],
    ['', 'LKR', 'Enter a non-negative amount with at most 2 decimal places'],
    ['.5', 'LKR', 'Enter a non-negative amount with at most 2 decimal places'],
    [' 1', 'LKR', 'Enter a non-negative amount with at most 2 decimal places'],
    ['5.5', 'JPY', 'Enter a non-negative amount with at most 0 decimal places'],
    ['90071992547409.92', 'LKR', 'The amount is too large'],
    ['99999999999999999999', 'JPY', 'The amount is too large'],
  ])('refuses %j in %s', (text, currency, message) => {
    expect(() => parseMinorUnits(text, currency)).toThrow(message);
  });

  it('formats minor units in English', () => {
    expect(formatMoney(125_000, 'USD')).toBe('$1,250.00');
    expect(formatMoney(500, 'JPY')).toBe('¥500');
    expect(formatMoney(1250, 'LKR')).toMatch(/^LKR\s12\.50$/);
  });
});

describe('integer amounts', () => {
  it.each([
    [1250, 'LKR', '12.50'],
    [5, 'LKR', '0.05'],
    [-1999, 'USD', '-19.99'],
    [5, 'JPY', '5'],
    [1234567, 'BHD', '1234.567'],
    [0, 'BHD', '0.000'],
  ])('%i minor units of %s read %s', (minor, currency, text) => {
    expect(minorUnitsText(minor, currency)).toBe(text);
  });

  it('converts stored major amounts to minor units and sums them as integers', () => {
    const prices = [0.1, 0.2, 0.7, 19.99, 1000.01];
    const minor = prices.map((price) => majorToMinorUnits(price, 'LKR'));
    expect(minor).toEqual([10, 20, 70, 1999, 100001]);
    expect(sumMinorUnits(minor)).toBe(102100);
    expect(majorToMinorUnits(12.5, 'JPY')).toBe(13);
    expect(majorToMinorUnits(Number.NaN, 'LKR')).toBe(0);
  });
});
