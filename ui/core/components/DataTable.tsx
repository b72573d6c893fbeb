import {
  type ColumnDef,
  type SortingState,
  flexRender,
  getCoreRowModel,
  getPaginationRowModel,
  getSortedRowModel,
  useReactTable,
} from '@tanstack/react-table';
import { ArrowUpDown, ChevronLeft, ChevronRight } from 'lucide-react';
import { useState } from 'react';
import { EmptyState } from './EmptyState';

export const rowsPerPage = 8;

export interface DataTableProps<Row> {
  rows: Row[];
  columns: ColumnDef<Row, unknown>[];
  getRowId?: (row: Row) => string;
  /** The table's accessible name, e.g. "Employee directory". */
  label?: string;
  /** A change of this value (a new search text, say) returns to the first page; sorting stays. */
  pageResetKey?: unknown;
}

export function DataTable<Row>({ rows, columns, getRowId, label, pageResetKey }: DataTableProps<Row>) {
  const [sorting, setSorting] = useState<SortingState>([]);
  const [pagination, setPagination] = useState({ pageIndex: 0, pageSize: rowsPerPage });
  const [shownResetKey, setShownResetKey] = useState(pageResetKey);
  if (!Object.is(shownResetKey, pageResetKey)) {
    setShownResetKey(pageResetKey);
    setPagination((current) => ({ ...current, pageIndex: 0 }));
  }
  // A page that no longer exists (the rows shrank) shows the last one instead.
  const lastPage = Math.max(0, Math.ceil(rows.length / rowsPerPage) - 1);
  const page = { ...pagination, pageIndex: Math.min(pagination.pageIndex, lastPage) };
  const table = useReactTable({
    data: rows,
    columns,
    state: { sorting, pagination: page },
    onSortingChange: (change) => {
      setSorting(change);
      setPagination((current) => ({ ...current, pageIndex: 0 }));
    },
    onPaginationChange: (change) => setPagination(typeof change === 'function' ? change(page) : change),
    getCoreRowModel: getCoreRowModel(),
    getSortedRowModel: getSortedRowModel(),
    getPaginationRowModel: getPaginationRowModel(),
    autoResetPageIndex: false,
    ...(getRowId ? { getRowId } : {}),
  });

  if (rows.length === 0) {
    return <EmptyState title="No matching records" text="Try a different filter or add your first record." />;
  }

  const pageCount = Math.max(1, table.getPageCount());
  return (
    <div className="data-table">
      <table aria-label={label}>
        <thead>
          {table.getHeaderGroups().map((group) => (
            <tr key={group.id}>
              {group.headers.map((header) => (
                <th key={header.id}>
                  {header.isPlaceholder ? null : header.column.getCanSort() ? (
                    <button type="button" className="sort-button" onClick={header.column.getToggleSortingHandler()}>
                      {flexRender(header.column.columnDef.header, header.getContext())}
                      <ArrowUpDown size={13} aria-hidden="true" />
                    </button>
                  ) : (
                    flexRender(header.column.columnDef.header, header.getContext())
                  )}
                </th>
              ))}
            </tr>
          ))}
        </thead>
        <tbody>
          {table.getRowModel().rows.map((row) => (
            <tr key={row.id}>
              {row.getVisibleCells().map((cell) => (
                <td key={cell.id}>{flexRender(cell.column.columnDef.cell, cell.getContext())}</td>
              ))}
            </tr>
          ))}
        </tbody>
      </table>
      <footer className="table-footer">
        <span>
          {rows.length} records · Page {page.pageIndex + 1} of {pageCount}
        </span>
        <div className="pager">
          <button
            type="button"
            className="icon-button"
            aria-label="Previous page"
            disabled={!table.getCanPreviousPage()}
            onClick={() => table.previousPage()}
          >
            <ChevronLeft size={16} aria-hidden="true" />
          </button>
          <button
            type="button"
            className="icon-button"
            aria-label="Next page"
            disabled={!table.getCanNextPage()}
            onClick={() => table.nextPage()}
          >
            <ChevronRight size={16} aria-hidden="true" />
          </button>
        </div>
      </footer>
    </div>
  );
}
