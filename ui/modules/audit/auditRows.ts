import type { SortingFn } from '@tanstack/react-table';
import { indexOf } from '../../core/indexes';
import type { AuditEntry } from '../../core/snapshot';

/** The entries whose action, actor or detail contain `query` in any letter case; all for "". */
export function filterAudit(entries: AuditEntry[], query: string): AuditEntry[] {
  const needle = query.toLowerCase();
  if (!needle) return entries;
  const texts = indexOf(entries, 'searchText', () => entries.map((entry) => `${entry.action} ${entry.actor} ${entry.detail}`.toLowerCase()));
  return entries.filter((_, index) => texts[index]?.includes(needle));
}

/**
 * Chronological order: the service writes every instant with three fraction digits and `Z`, so
 * the texts order as the instants do; entries of the same instant keep their numbering.
 */
export const byCreatedAt: SortingFn<AuditEntry> = (left, right) => {
  const a = left.original;
  const b = right.original;
  if (a.createdAt !== b.createdAt) return a.createdAt < b.createdAt ? -1 : 1;
  return a.id - b.id;
};
