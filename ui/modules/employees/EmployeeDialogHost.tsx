import { useEffect } from 'react';
import { hasPermission } from '../../core/permissions';
import { useWorkspaceStore } from '../../core/workspaceStore';
import { EmployeeFormDialog } from './form/EmployeeFormDialog';

export interface EmployeeDialogHostProps {
  onClose(): void;
}

/**
 * The new-employee dialog the shell opens from anywhere (Ctrl+N, "Add employee"); only for
 * roles that may add people, so nobody fills in a form the service would refuse.
 */
export function EmployeeDialogHost({ onClose }: EmployeeDialogHostProps) {
  const allowed = useWorkspaceStore((state) => hasPermission(state.data?.user.role, 'people.write'));
  useEffect(() => {
    if (!allowed) onClose();
  }, [allowed, onClose]);
  return allowed ? <EmployeeFormDialog employeeId={null} onClose={onClose} /> : null;
}
