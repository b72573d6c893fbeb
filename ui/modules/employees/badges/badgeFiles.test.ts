import { describe, expect, it } from 'vitest';
import { makeEmployee } from '../testing/employees';
import { employeeFileName } from './badgeFiles';

describe('badge file names', () => {
  it.each([
    [{ code: 'EMP-0001', firstName: 'Ada', lastName: 'Perera' }, '-qr.png', 'EMP-0001-Ada-Perera-qr.png'],
    [{ code: 'HQ/7:*?', firstName: 'Ana "A"', lastName: '<Li>|\\' }, '-id-badge.png', 'HQ-7----Ana--A---Li----id-badge.png'],
    [{ code: 'EMP-0002', firstName: 'Zoë', lastName: 'Ñuñez\u0007' }, '-qr.png', 'EMP-0002-Zo---u-ez--qr.png'],
  ])('%j + %s → %s', (names, ending, expected) => {
    expect(employeeFileName(makeEmployee(names), ending)).toBe(expected);
  });

  it('keeps the ending when the names are long', () => {
    const name = employeeFileName(makeEmployee({ firstName: 'A'.repeat(400) }), '-id-badge.png');
    expect(name).toHaveLength(255);
    expect(name.endsWith('-id-badge.png')).toBe(true);
  });
});
