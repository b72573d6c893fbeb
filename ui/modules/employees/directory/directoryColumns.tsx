import type { ColumnDef } from '@tanstack/react-table';
import { Archive, CalendarCog, Eye, FileText, Pencil, QrCode } from 'lucide-react';
import { Avatar } from '../../../core/components/Avatar';
import { StatusBadge } from '../../../core/components/StatusBadge';
import { formatDate } from '../../../core/dates';
import type { Employee } from '../../../core/snapshot';
import type { EmployeeDialog } from '../employeeDialogs';

export interface RowRights {
  canWritePeople: boolean;
  /** Leave entitlements need people.write and leave.write. */
  canCustomizeLeave: boolean;
}

export interface RowHandlers {
  onOpen(dialog: EmployeeDialog): void;
  onArchive(employee: Employee): void;
}

function IconAction({ label, icon: Icon, onClick }: { label: string; icon: typeof Eye; onClick(): void }) {
  return (
    <button type="button" className="icon-button" aria-label={label} title={label} onClick={onClick}>
      <Icon size={16} aria-hidden="true" />
    </button>
  );
}

/** The columns of the employee directory; sortable columns sort by their raw values. */
export function directoryColumns(rights: RowRights, handlers: RowHandlers): ColumnDef<Employee, unknown>[] {
  return [
    {
      id: 'employee',
      header: 'Employee',
      accessorFn: (employee) => `${employee.firstName} ${employee.lastName}`,
      cell: ({ row }) => {
        const employee = row.original;
        const name = `${employee.firstName} ${employee.lastName}`;
        return (
          <div className="employee-cell">
            <Avatar name={name} employeeId={employee.id} size="small" />
            <span>
              <button
                type="button"
                className="link-button employee-name"
                onClick={() => handlers.onOpen({ kind: 'profile', employeeId: employee.id })}
              >
                {name}
              </button>
              <small>{employee.email}</small>
            </span>
          </div>
        );
      },
    },
    { id: 'code', header: 'Employee ID', accessorFn: (employee) => employee.code },
    { id: 'department', header: 'Department', accessorFn: (employee) => employee.department },
    { id: 'title', header: 'Role', accessorFn: (employee) => employee.title },
    {
      id: 'status',
      header: 'Status',
      accessorFn: (employee) => employee.status,
      cell: ({ row }) => <StatusBadge text={row.original.status} />,
    },
    {
      id: 'hireDate',
      header: 'Joined',
      accessorFn: (employee) => employee.hireDate,
      cell: ({ row }) => formatDate(row.original.hireDate),
    },
    {
      id: 'actions',
      header: () => <span className="visually-hidden-text">Actions</span>,
      enableSorting: false,
      cell: ({ row }) => {
        const employee = row.original;
        const id = employee.id;
        return (
          <div className="row-actions">
            <IconAction label="View profile" icon={Eye} onClick={() => handlers.onOpen({ kind: 'profile', employeeId: id })} />
            <IconAction label="View QR badge" icon={QrCode} onClick={() => handlers.onOpen({ kind: 'badge', employeeId: id })} />
            <IconAction label="Generate HR document" icon={FileText} onClick={() => handlers.onOpen({ kind: 'letter', employeeId: id })} />
            {rights.canCustomizeLeave && (
              <IconAction
                label="Customize leave entitlements"
                icon={CalendarCog}
                onClick={() => handlers.onOpen({ kind: 'entitlements', employeeId: id })}
              />
            )}
            {rights.canWritePeople && (
              <IconAction label="Edit employee" icon={Pencil} onClick={() => handlers.onOpen({ kind: 'edit', employeeId: id })} />
            )}
            {rights.canWritePeople && employee.status !== 'Archived' && (
              <IconAction label="Archive employee" icon={Archive} onClick={() => handlers.onArchive(employee)} />
            )}
          </div>
        );
      },
    },
  ];
}
