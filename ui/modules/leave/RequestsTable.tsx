import type { ColumnDef } from '@tanstack/react-table';
import { ArrowRight, Check, X } from 'lucide-react';
import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { Avatar } from '../../core/components/Avatar';
import { DataTable } from '../../core/components/DataTable';
import { StatusBadge } from '../../core/components/StatusBadge';
import { formatDate, organizationToday } from '../../core/dates';
import type { LeaveRequest, Settings, Snapshot } from '../../core/snapshot';
import { organizationAnnualLeft, sumsOf, yearSums } from './balances';
import { LeaveTypeIcon } from './LeaveTypeIcon';
import { effectiveLeaveTypes } from './leaveTypes';
import type { ReviewStatus } from './ReviewDialog';

export interface RequestsTableProps {
  data: Snapshot;
  rows: LeaveRequest[];
  canWrite: boolean;
  onReview(leave: LeaveRequest, status: ReviewStatus): void;
}

interface AnnualLeftProps {
  leaves: readonly LeaveRequest[];
  settings: Settings;
  year: string;
  employeeId: string;
}

function AnnualLeft({ leaves, settings, year, employeeId }: AnnualLeftProps) {
  const { used, allowance, left } = organizationAnnualLeft(settings, sumsOf(yearSums(leaves, year), employeeId));
  if (left === null) {
    return <span className="annual-left">Uncapped</span>;
  }
  const tone = left === 0 ? 'annual-left empty' : left <= 3 ? 'annual-left low' : 'annual-left';
  return (
    <span className={tone} title={`${used} of ${allowance} annual days used this year`}>
      {left}d annual left
    </span>
  );
}

/** The register's table of leave requests (eight a page, sortable). */
export function RequestsTable({ data, rows, canWrite, onReview }: RequestsTableProps) {
  const { t } = useTranslation();
  const { leaves, settings } = data;
  const year = organizationToday(data).slice(0, 4);
  const colors = useMemo(() => new Map(effectiveLeaveTypes(settings).map((type) => [type.name, type.color])), [settings]);
  const columns = useMemo<ColumnDef<LeaveRequest, unknown>[]>(
    () => [
      {
        id: 'employee',
        header: t('Employee'),
        accessorFn: (leave) => leave.employeeName,
        cell: ({ row: { original: leave } }) => (
          <span className="leave-person">
            <Avatar name={leave.employeeName} employeeId={leave.employeeId} size="small" />
            <span>
              <strong>{leave.employeeName}</strong>
              <small>{leave.department}</small>
              <AnnualLeft leaves={leaves} settings={settings} year={year} employeeId={leave.employeeId} />
            </span>
          </span>
        ),
      },
      {
        id: 'type',
        header: 'Leave category',
        accessorFn: (leave) => leave.type,
        cell: ({ row: { original: leave } }) => (
          <span className={`tone-chip tone-card-${colors.get(leave.type) ?? 'blue'}`}>
            <LeaveTypeIcon name={leave.type} size={14} />
            {leave.type}
          </span>
        ),
      },
      {
        id: 'dates',
        header: 'Dates',
        accessorFn: (leave) => leave.startDate,
        cell: ({ row: { original: leave } }) => (
          <span className="leave-dates">
            {formatDate(leave.startDate)}
            <ArrowRight size={13} aria-label="to" />
            {formatDate(leave.endDate)}
          </span>
        ),
      },
      {
        id: 'days',
        header: 'Working days',
        accessorFn: (leave) => leave.days,
        cell: ({ row: { original: leave } }) => `${leave.days} ${leave.days === 1 ? 'day' : 'days'}`,
      },
      {
        id: 'reason',
        header: t('Reason'),
        accessorFn: (leave) => leave.reason,
        cell: ({ row: { original: leave } }) => (
          <span className="leave-reason" title={leave.reason}>
            “{leave.reason}”
          </span>
        ),
      },
      {
        id: 'status',
        header: 'Status',
        accessorFn: (leave) => leave.status,
        cell: ({ row: { original: leave } }) => <StatusBadge text={leave.status} />,
      },
      {
        id: 'review',
        header: 'Review',
        enableSorting: false,
        cell: ({ row: { original: leave } }) => {
          if (leave.status === 'Pending' && canWrite) {
            return (
              <span className="leave-review-actions">
                <button
                  type="button"
                  className="button small approve"
                  title={`Approve ${leave.employeeName}`}
                  onClick={() => onReview(leave, 'Approved')}
                >
                  <Check size={14} aria-hidden="true" />
                  Approve
                </button>
                <button
                  type="button"
                  className="button small ghost decline"
                  title={`Decline ${leave.employeeName}`}
                  onClick={() => onReview(leave, 'Rejected')}
                >
                  <X size={14} aria-hidden="true" />
                  Decline
                </button>
              </span>
            );
          }
          if (leave.reviewReason) return <span className="leave-reason">“{leave.reviewReason}”</span>;
          return <span className="muted">{leave.status === 'Pending' ? 'Awaiting review' : '—'}</span>;
        },
      },
    ],
    [t, leaves, settings, year, colors, canWrite, onReview],
  );
  return <DataTable label="Leave requests" rows={rows} columns={columns} getRowId={(leave) => leave.id} />;
}
