import type { LucideIcon } from 'lucide-react';
import type { ReactNode } from 'react';

export interface RecordTableProps {
  /** The table's accessible name. */
  label: string;
  headers: readonly string[];
  /** Shown in one row across all columns when there are no rows. */
  empty: { icon: LucideIcon; text: string };
  /** The table rows (`<tr>` elements), in display order. */
  rows: ReactNode[];
}

/** A plain, unpaged table of records that says so, across all its columns, when it is empty. */
export function RecordTable({ label, headers, empty: { icon: Icon, text }, rows }: RecordTableProps) {
  return (
    <div className="data-table module-table">
      <table aria-label={label}>
        <thead>
          <tr>
            {headers.map((header) => (
              <th key={header}>{header}</th>
            ))}
          </tr>
        </thead>
        <tbody>
          {rows.length === 0 ? (
            <tr>
              <td colSpan={headers.length} className="module-empty">
                <Icon size={20} aria-hidden="true" />
                {text}
              </td>
            </tr>
          ) : (
            rows
          )}
        </tbody>
      </table>
    </div>
  );
}
