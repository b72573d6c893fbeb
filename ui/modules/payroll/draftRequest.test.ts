import { describe, expect, it } from 'vitest';
import { requestSchemas } from '../../core/request/schemas';
import { draftRequest } from './draftRequest';

const places = (n: number) => `Enter a non-negative amount with at most ${n} decimal places`;

describe('draft request from the form', () => {
  it.each([
    ['1500.5', '0', 'LKR', 150_050, 0],
    ['0', '12.25', 'LKR', 0, 1_225],
    ['1500', '7', 'JPY', 1_500, 7],
    ['1.5', '0.125', 'KWD', 1_500, 125],
    ['10000000', '0', 'LKR', 1_000_000_000, 0],
  ])('allowances %s and deductions %s in %s', (allowances, deductions, currency, a, d) => {
    expect(draftRequest({ period: '2026-03', allowances, deductions }, currency)).toEqual({ period: '2026-03', allowances: a, deductions: d });
  });

  it.each([
    ['0.125', 'LKR', places(2)],
    ['-1', 'LKR', places(2)],
    ['1.5', 'JPY', places(0)],
    ['1e3', 'LKR', places(2)],
    ['', 'LKR', places(2)],
    ['1,500', 'LKR', places(2)],
    ['99999999999999999', 'LKR', 'The amount is too large'],
  ])('refuses %j in %s', (text, currency, message) => {
    expect(() => draftRequest({ period: '2026-03', allowances: '0', deductions: text }, currency)).toThrow(message);
  });

  it.each([
    [{ period: '2026-03', allowances: '10000000.01', deductions: '0' }, 'allowances'],
    [{ period: '', allowances: '0', deductions: '0' }, 'period'],
  ])('leaves %j to the schema, which refuses %s', (fields, path) => {
    const parsed = requestSchemas.payroll.safeParse(draftRequest(fields, 'LKR'));
    expect(parsed.success).toBe(false);
    expect(parsed.error?.issues[0]?.path).toEqual([path]);
  });
});
