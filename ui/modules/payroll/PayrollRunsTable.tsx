import type { ColumnDef } from '@tanstack/react-table';
import { CheckCheck, Lock } from 'lucide-react';
import { useMemo } from 'react';
import { DataTable } from '../../core/components/DataTable';
import { StatusBadge } from '../../core/components/StatusBadge';
import { formatMoney } from '../../core/money';
import type { PayrollRun } from '../../core/snapshot';

export interface PayrollRunsTableProps {
  runs: PayrollRun[];
  currency: string;
  canLock: boolean;
  onPayslip(period: string): void;
  onLock(id: string): void;
}

// Money columns sort by their integers, not by the formatted text.
function moneyColumn(key: 'base' | 'allowances' | 'deductions' | 'total', header: string, currency: string, bold = false): ColumnDef<PayrollRun, unknown> {
  return {
    id: key,
    header,
    accessorFn: (run) => run[key],
    sortingFn: 'basic',
    cell: ({ row }) => {
      const text = formatMoney(row.original[key], currency);
      return bold ? <strong>{text}</strong> : text;
    },
  };
}

export function PayrollRunsTable({ runs, currency, canLock, onPayslip, onLock }: PayrollRunsTableProps) {
  const columns = useMemo<ColumnDef<PayrollRun, unknown>[]>(
    () => [
      { id: 'period', header: 'Pay period', accessorFn: (run) => run.period, sortingFn: 'text' },
      { id: 'employeeCount', header: 'Employees', accessorFn: (run) => run.employeeCount, sortingFn: 'basic' },
      moneyColumn('base', 'Base pay', currency),
      moneyColumn('allowances', 'Allowances', currency),
      moneyColumn('deductions', 'Deductions', currency),
      moneyColumn('total', 'Net amount', currency, true),
      {
        id: 'status',
        header: 'Status',
        accessorFn: (run) => run.status,
        sortingFn: 'text',
        cell: ({ row }) => <StatusBadge text={row.original.status} />,
      },
      {
        id: 'payslip',
        header: 'Payslip',
        enableSorting: false,
        cell: ({ row }) => (
          <button type="button" className="button small" title="View itemized payslip" onClick={() => onPayslip(row.original.period)}>
            Payslip
          </button>
        ),
      },
      {
        id: 'lock',
        header: 'Review',
        enableSorting: false,
        cell: ({ row }) =>
          row.original.status === 'Draft' ? (
            canLock && (
              <button type="button" className="link-button" onClick={() => onLock(row.original.id)}>
                <Lock size={14} aria-hidden="true" />
                Lock run
              </button>
            )
          ) : (
            <span className="payroll-locked-mark" role="img" aria-label={row.original.status}>
              <CheckCheck size={16} aria-hidden="true" />
            </span>
          ),
      },
    ],
    [currency, canLock, onPayslip, onLock],
  );
  return <DataTable rows={runs} columns={columns} getRowId={(run) => run.id} label="Payroll runs" />;
}
