import { expect, it } from 'vitest';
import { safeFileName } from './fileName';

it.each([
  ['EMP-0001_badge.png', 'EMP-0001_badge.png'],
  ['Ada Lovelace/../x.png', 'Ada-Lovelace-..-x.png'],
  ['Nimal Perera (HR) <b>', 'Nimal-Perera--HR---b-'],
  ['සුනිල්.csv', '------.csv'],
])('%j becomes %j', (text, name) => {
  expect(safeFileName(text)).toBe(name);
});
