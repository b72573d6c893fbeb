import type { ColumnDef } from '@tanstack/react-table';
import { Avatar } from '../../../core/components/Avatar';
import { StatusBadge } from '../../../core/components/StatusBadge';
import { formatMinutes, timeInZone } from '../../../core/dates';
import type { AttendanceRecord } from '../../../core/snapshot';
import type { AuditPhotoRecord } from '../photos/photoStore';
import { breakClock, type RegisterRow } from './registerRows';

export interface ColumnOptions {
  timeZone: string | undefined;
  photoOf(record: AttendanceRecord): AuditPhotoRecord | undefined;
  onPhoto(record: AttendanceRecord, photo: AuditPhotoRecord): void;
  /** Present for roles that may correct attendance. */
  onAdjust?: ((record: AttendanceRecord) => void) | undefined;
}

function clockText(instant: string | null, timeZone: string | undefined): string {
  const time = instant ? Date.parse(instant) : Number.NaN;
  return Number.isFinite(time) ? timeInZone(time, timeZone) : '—';
}

function photoLabel(photo: AuditPhotoRecord): string {
  if (photo.clockInPhoto && photo.clockOutPhoto) return 'In & Out';
  return photo.clockInPhoto ? 'In Photo' : 'Out Photo';
}

function statusOf(row: RegisterRow): { text: string; hint?: string } {
  if (row.open) return { text: row.onBreak ? '☕ On break' : 'Clocked in' };
  if (row.lateness.late) {
    return { text: `Late (${row.lateness.minutes}m)`, hint: `Late arrival: ${row.lateness.minutes} mins after schedule` };
  }
  return { text: 'On time' };
}

export function registerColumns({ timeZone, photoOf, onPhoto, onAdjust }: ColumnOptions): ColumnDef<RegisterRow, unknown>[] {
  const columns: ColumnDef<RegisterRow, unknown>[] = [
    {
      id: 'employee',
      header: 'Employee',
      accessorFn: (row) => row.record.employeeName,
      cell: ({ row: { original } }) => (
        <div className="register-person">
          <Avatar name={original.record.employeeName} employeeId={original.record.employeeId} size="small" />
          <span>
            <strong>{original.record.employeeName}</strong>
            <small>{original.record.department}</small>
          </span>
        </div>
      ),
    },
    {
      id: 'clockIn',
      header: 'Clock in',
      accessorFn: (row) => Date.parse(row.record.clockIn) || 0,
      cell: ({ row: { original } }) => clockText(original.record.clockIn, timeZone),
    },
    {
      id: 'clockOut',
      header: 'Clock out',
      accessorFn: (row) => (row.record.clockOut ? Date.parse(row.record.clockOut) || 0 : Number.MAX_SAFE_INTEGER),
      cell: ({ row: { original } }) => clockText(original.record.clockOut, timeZone),
    },
    {
      id: 'workTime',
      header: 'Work Time',
      accessorFn: (row) => row.grossMinutes,
      cell: ({ row: { original } }) => (original.open ? `Live ${formatMinutes(original.grossMinutes)}` : formatMinutes(original.grossMinutes)),
    },
    {
      id: 'break',
      header: 'Break',
      accessorFn: (row) => row.breakMinutes,
      cell: ({ row: { original } }) =>
        original.onBreak ? <span className="on-break">☕ {breakClock(original.breakSeconds)}</span> : formatMinutes(original.breakMinutes),
    },
    {
      id: 'actual',
      header: 'Actual Time',
      accessorFn: (row) => row.actualMinutes,
      cell: ({ row: { original } }) => {
        if (!original.open) return formatMinutes(original.actualMinutes);
        if (!Number.isFinite(Date.parse(original.record.clockIn))) return 'In progress';
        return `Live ~${formatMinutes(original.actualMinutes)}`;
      },
    },
    {
      id: 'overtime',
      header: 'Overtime',
      accessorFn: (row) => row.record.overtime,
      cell: ({ row: { original } }) => (original.record.overtime > 0 ? `+${formatMinutes(original.record.overtime)}` : '0m'),
    },
    {
      id: 'status',
      header: 'Status & Punctuality',
      accessorFn: (row) => statusOf(row).text,
      cell: ({ row: { original } }) => {
        const status = statusOf(original);
        return (
          <span title={status.hint}>
            <StatusBadge text={status.text} tone={original.onBreak ? 'amber' : undefined} />
          </span>
        );
      },
    },
    {
      id: 'photo',
      header: 'Webcam Audit',
      enableSorting: false,
      cell: ({ row: { original } }) => {
        const photo = photoOf(original.record);
        if (!photo || (!photo.clockInPhoto && !photo.clockOutPhoto)) return <span className="muted">No photo</span>;
        return (
          <button type="button" className="button small ghost" onClick={() => onPhoto(original.record, photo)}>
            {photoLabel(photo)}
          </button>
        );
      },
    },
    { id: 'source', header: 'Source', accessorFn: (row) => row.record.source },
  ];
  if (onAdjust) {
    columns.push({
      id: 'adjust',
      header: '',
      enableSorting: false,
      cell: ({ row: { original } }) => (
        <button type="button" className="button small" onClick={() => onAdjust(original.record)}>
          Adjust
        </button>
      ),
    });
  }
  return columns;
}
