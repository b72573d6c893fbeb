import type { Role } from './request/fields';

export type Permission =
  | 'people.read'
  | 'people.write'
  | 'attendance.write'
  | 'leave.write'
  | 'payroll.read'
  | 'payroll.write'
  | 'settings.write'
  | 'audit.read'
  | 'export'
  | 'backup';

/** The client's copy of the role table; it only shows or hides controls, the service decides. */
export const rolePermissions: Readonly<Record<Role, readonly Permission[]>> = {
  Administrator: [
    'people.read',
    'people.write',
    'attendance.write',
    'leave.write',
    'payroll.read',
    'payroll.write',
    'settings.write',
    'audit.read',
    'export',
    'backup',
  ],
  'HR Manager': ['people.read', 'people.write', 'attendance.write', 'leave.write', 'export'],
  'Attendance Officer': ['people.read', 'attendance.write'],
  Auditor: ['people.read', 'audit.read', 'export'],
};

export function hasPermission(role: string | null | undefined, permission: Permission): boolean {
  if (!role || !Object.prototype.hasOwnProperty.call(rolePermissions, role)) return false;
  return rolePermissions[role as Role].includes(permission);
}
