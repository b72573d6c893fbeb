import { describe, expect, it } from 'vitest';
import { importedSalary, salaryCell } from './salaryCells';

describe('salaryCell', () => {
  it.each([
    [12000050, 'LKR', '120000.50'],
    [0, 'LKR', '0.00'],
    [5000, 'JPY', '5000'],
    [1234567, 'BHD', '1234.567'],
    [5, 'BHD', '0.005'],
    [undefined, 'LKR', ''],
  ])('%s minor units of %s read %j', (salary, currency, cell) => {
    expect(salaryCell(salary, currency)).toBe(cell);
  });
});

describe('importedSalary', () => {
  it.each([
    ['1,200,000.50', 'LKR', 120000050],
    ['LKR 1,200,000.50', 'LKR', 120000050],
    ['Rs. 85,000', 'LKR', 8500000],
    ['$1,250.5', 'USD', 125050],
    ['1 200 000', 'LKR', 120000000],
    ['120000.5', 'LKR', 12000050],
    ['1.005', 'BHD', 1005],
    ['5000', 'JPY', 5000],
    ['¥5,000', 'JPY', 5000],
    ['10000000.00', 'LKR', 1000000000],
  ])('%j in %s is %i minor units', (cell, currency, salary) => {
    expect(importedSalary(cell, currency)).toEqual({ ok: true, salary });
  });

  it.each([[''], ['  '], ['0'], ['0.00'], ['LKR 0']])('%j means no salary', (cell) => {
    expect(importedSalary(cell, 'LKR')).toEqual({ ok: true, salary: undefined });
  });

  it.each([
    ['1.200.000,50', 'LKR'],
    ['1 200 000,50', 'LKR'],
    ['1200,50', 'LKR'],
    ['1,20,000', 'LKR'],
    ['-5000', 'LKR'],
    ['50k', 'LKR'],
    ['1e5', 'LKR'],
    ['12.345', 'LKR'],
    ['5000.5', 'JPY'],
    ['10000000.01', 'LKR'],
    ['about 5000', 'LKR'],
    ['abc5000', 'LKR'],
    ['1,000 000', 'LKR'],
  ])('%j in %s is refused', (cell, currency) => {
    expect(importedSalary(cell, currency)).toEqual({ ok: false });
  });
});
