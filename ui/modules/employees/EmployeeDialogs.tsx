import { lazy, Suspense } from 'react';
import type { Employee, Snapshot } from '../../core/snapshot';
import { useEmployeeDialogs } from './employeeDialogs';

const EmployeeFormDialog = lazy(() => import('./form/EmployeeFormDialog').then((module) => ({ default: module.EmployeeFormDialog })));
const ProfileDialog = lazy(() => import('./profile/ProfileDialog').then((module) => ({ default: module.ProfileDialog })));
const BadgeDialog = lazy(() => import('./badges/BadgeDialog').then((module) => ({ default: module.BadgeDialog })));
const BadgeSheetDialog = lazy(() => import('./badges/BadgeSheetDialog').then((module) => ({ default: module.BadgeSheetDialog })));
const ImportDialog = lazy(() => import('./csv/ImportDialog').then((module) => ({ default: module.ImportDialog })));
const LetterDialog = lazy(() => import('../letters/LetterDialog').then((module) => ({ default: module.LetterDialog })));
const EntitlementsDialog = lazy(() => import('../leave/EntitlementsDialog').then((module) => ({ default: module.EntitlementsDialog })));

export interface EmployeeDialogsProps {
  data: Snapshot;
  /** The employees of the directory's current view (the badge sheet prints them). */
  view: readonly Employee[];
}

/** The open dialog of the employee screens, each loaded on first use. */
export function EmployeeDialogs({ data, view }: EmployeeDialogsProps) {
  const dialog = useEmployeeDialogs((state) => state.dialog);
  const close = useEmployeeDialogs((state) => state.close);
  if (!dialog) return null;
  const employee = 'employeeId' in dialog && dialog.employeeId ? data.employees.find((item) => item.id === dialog.employeeId) : undefined;
  const company = data.settings.company || 'Nuvelo Human Resource';
  return (
    <Suspense fallback={null}>
      {dialog.kind === 'profile' && employee && <ProfileDialog employee={employee} onClose={close} />}
      {dialog.kind === 'edit' && employee && <EmployeeFormDialog employeeId={employee.id} onClose={close} />}
      {dialog.kind === 'badge' && employee && <BadgeDialog employee={employee} company={company} onClose={close} />}
      {dialog.kind === 'letter' && <LetterDialog employeeId={dialog.employeeId} onClose={close} />}
      {dialog.kind === 'entitlements' && employee && <EntitlementsDialog employee={employee} onClose={close} />}
      {dialog.kind === 'import' && <ImportDialog onClose={close} />}
      {dialog.kind === 'badgeSheet' && <BadgeSheetDialog employees={view} onClose={close} />}
    </Suspense>
  );
}
