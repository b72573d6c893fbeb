import { describe, expect, it } from 'vitest';
import { hasPermission, type Permission } from './permissions';

describe('hasPermission', () => {
  it.each<[string, Permission, boolean]>([
    ['Administrator', 'backup', true],
    ['Administrator', 'settings.write', true],
    ['HR Manager', 'people.write', true],
    ['HR Manager', 'payroll.read', false],
    ['Attendance Officer', 'attendance.write', true],
    ['Attendance Officer', 'export', false],
    ['Auditor', 'audit.read', true],
    ['Auditor', 'people.write', false],
    ['administrator', 'people.read', false],
    ['toString', 'people.read', false],
  ])('%s has %s: %s', (role, permission, expected) => {
    expect(hasPermission(role, permission)).toBe(expected);
  });
});
