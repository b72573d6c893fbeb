/*
 * Which requests the register lists, and who is away today. Status lists come from the
 * per-snapshot index, so a tab switch or a keystroke never regroups the whole list.
 */
import { matchesSearch } from '../../core/components/SearchBox';
import { leavesByStatus } from '../../core/indexes';
import type { LeaveRequest } from '../../core/snapshot';

export type RequestTab = 'Pending' | 'Approved' | 'Rejected' | 'All';
export type RegisterTab = RequestTab | 'Balances' | 'Calendar';

/** "all" or a leave-type name. */
export type Category = string;
export const allCategories = 'all';

const none: readonly LeaveRequest[] = [];

export function requestsOfTab(leaves: readonly LeaveRequest[], tab: RequestTab): readonly LeaveRequest[] {
  return tab === 'All' ? leaves : (leavesByStatus(leaves).get(tab) ?? none);
}

/** True when `leave` is of the chosen category and matches the search (name, reason, department, type). */
export function matchesRequest(leave: LeaveRequest, category: Category, search: string): boolean {
  if (category !== allCategories && leave.type !== category) return false;
  return matchesSearch(search, [leave.employeeName, leave.reason, leave.department, leave.type]);
}

export function filterRegister(
  leaves: readonly LeaveRequest[],
  tab: RequestTab,
  category: Category,
  search: string,
): LeaveRequest[] {
  return requestsOfTab(leaves, tab).filter((leave) => matchesRequest(leave, category, search));
}

/** Approved requests covering `today`, in register order. */
export function awayToday(leaves: readonly LeaveRequest[], today: string): LeaveRequest[] {
  return (leavesByStatus(leaves).get('Approved') ?? none).filter(
    (leave) => leave.startDate <= today && today <= leave.endDate,
  );
}

/** "A", "A, B", or "A, B +3 more". */
export function awayText(names: readonly string[]): string {
  if (names.length <= 2) return names.join(', ');
  return `${names.slice(0, 2).join(', ')} +${names.length - 2} more`;
}
