import type { ColumnDef } from '@tanstack/react-table';
import { ShieldCheck } from 'lucide-react';
import { useMemo, useState } from 'react';
import { DataTable } from '../../core/components/DataTable';
import { EmptyState } from '../../core/components/EmptyState';
import { PageHeading } from '../../core/components/PageHeading';
import { SearchBox } from '../../core/components/SearchBox';
import { zonedFormatter } from '../../core/dates';
import { hasPermission } from '../../core/permissions';
import type { AuditEntry } from '../../core/snapshot';
import { useWorkspaceStore } from '../../core/workspaceStore';
import { ExportButton } from '../reports/ExportButton';
import { byCreatedAt, filterAudit } from './auditRows';
import './audit.css';

const whenStyle: Intl.DateTimeFormatOptions = { dateStyle: 'medium', timeStyle: 'short' };

export function AuditScreen() {
  const data = useWorkspaceStore((state) => state.data);
  const [query, setQuery] = useState('');
  const timeZone = data?.settings.timezone;
  const columns = useMemo<ColumnDef<AuditEntry, unknown>[]>(() => {
    // A zone this engine does not know shows in UTC, marked, instead of failing the screen.
    const when = zonedFormatter(timeZone, whenStyle, 'en');
    return [
      {
        id: 'action',
        header: 'Action',
        accessorFn: (entry) => entry.action,
        sortingFn: 'text',
        cell: ({ row }) => (
          <span className="audit-action">
            <ShieldCheck size={15} aria-hidden="true" />
            {row.original.action}
          </span>
        ),
      },
      { id: 'detail', header: 'Details', accessorFn: (entry) => entry.detail, sortingFn: 'text' },
      { id: 'actor', header: 'Performed by', accessorFn: (entry) => entry.actor, sortingFn: 'text' },
      {
        id: 'createdAt',
        header: 'When',
        accessorFn: (entry) => entry.createdAt,
        sortingFn: byCreatedAt,
        cell: ({ row }) => {
          const instant = Date.parse(row.original.createdAt);
          return Number.isFinite(instant) ? when.format(instant) : row.original.createdAt;
        },
      },
    ];
  }, [timeZone]);
  const entries = data?.audit;
  const rows = useMemo(() => (entries ? filterAudit(entries, query) : []), [entries, query]);

  if (!data) return null;
  if (!hasPermission(data.user.role, 'audit.read')) {
    return (
      <div className="audit-screen" data-screen="audit">
        <EmptyState icon={ShieldCheck} title="Audit access is restricted" text="Your records will appear here as your workspace grows." />
      </div>
    );
  }

  return (
    <div className="audit-screen" data-screen="audit">
      <PageHeading
        eyebrow="A LITTLE ACCOUNTABILITY"
        title="Audit trail"
        description="A clear record of the actions that shape your workspace."
        actions={hasPermission(data.user.role, 'export') && <ExportButton type="audit" label="Export audit" />}
      />
      <section className="audit-card">
        <div className="audit-toolbar">
          <SearchBox label="Search audit" placeholder="Search actions, people or details…" value={query} onChange={setQuery} />
          <span className="audit-limit">Latest 200 events</span>
        </div>
        <DataTable rows={rows} columns={columns} getRowId={(entry) => String(entry.id)} label="Audit trail" pageResetKey={query} />
      </section>
    </div>
  );
}
