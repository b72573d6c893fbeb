/*
 * Expense claims as the screen shows them. Amounts are stored in major units of the claim's
 * currency; every figure here is whole minor units, so a total is exactly the sum of the rows
 * it covers. Totals only add claims in the workspace currency; the others are counted apart.
 */
import { Coffee, GraduationCap, Heart, type LucideIcon, Monitor, Plane, Sparkles } from 'lucide-react';
import { matchesSearch } from '../../core/components/SearchBox';
import { majorToMinorUnits } from '../../core/money';
import { readableRecords, recordNumber, recordText } from '../../core/stores/moduleRecords';

export type ExpenseStatus = 'Pending' | 'Approved' | 'Rejected' | 'Reimbursed';
export type ExpenseFilter = 'All' | 'Pending' | 'Approved' | 'Reimbursed';

export interface ExpenseView {
  id: string;
  employeeName: string;
  department: string;
  category: string;
  merchant: string;
  notes: string;
  date: string;
  currency: string;
  /** The amount in minor units of `currency`. */
  minor: number;
  status: string;
  receiptName: string;
}

export const expenseCategories: readonly { value: string; label: string; icon: LucideIcon }[] = [
  { value: 'Meals', label: 'Meals & Client Entertainment', icon: Coffee },
  { value: 'Travel', label: 'Travel & Commute', icon: Plane },
  { value: 'Equipment', label: 'Hardware & Office Setup', icon: Monitor },
  { value: 'Education', label: 'Course & Certifications', icon: GraduationCap },
  { value: 'Software', label: 'Software & SaaS Licenses', icon: Sparkles },
  { value: 'Wellness', label: 'Health & Wellness', icon: Heart },
];

/** The claims of a stored list that can be shown; a record without a text id is left out. */
export function readExpenses(list: readonly unknown[], workspaceCurrency: string): ExpenseView[] {
  return readableRecords(list).map((record) => {
    const currency = recordText(record, 'currency') || workspaceCurrency;
    return {
      id: record.id as string,
      employeeName: recordText(record, 'employeeName'),
      department: recordText(record, 'department'),
      category: recordText(record, 'category'),
      merchant: recordText(record, 'merchant'),
      notes: recordText(record, 'notes'),
      date: recordText(record, 'date'),
      currency,
      minor: majorToMinorUnits(recordNumber(record, 'amount'), currency),
      status: recordText(record, 'status'),
      receiptName: recordText(record, 'receiptName'),
    };
  });
}

export interface ExpenseTotals {
  /** Minor units of the workspace currency over every claim in it. */
  total: number;
  claims: number;
  /** Claims left out of `total` because they are in another currency. */
  totalOther: number;
  pending: number;
  /** Minor units over approved and reimbursed claims in the workspace currency. */
  approvedToPay: number;
  approvedOther: number;
  reimbursed: number;
}

export function expenseTotals(claims: readonly ExpenseView[], workspaceCurrency: string): ExpenseTotals {
  const totals: ExpenseTotals = { total: 0, claims: claims.length, totalOther: 0, pending: 0, approvedToPay: 0, approvedOther: 0, reimbursed: 0 };
  for (const claim of claims) {
    const own = claim.currency === workspaceCurrency;
    const toPay = claim.status === 'Approved' || claim.status === 'Reimbursed';
    if (own) totals.total += claim.minor;
    else totals.totalOther += 1;
    if (toPay) {
      if (own) totals.approvedToPay += claim.minor;
      else totals.approvedOther += 1;
    }
    if (claim.status === 'Pending') totals.pending += 1;
    if (claim.status === 'Reimbursed') totals.reimbursed += 1;
  }
  return totals;
}

/** Claims of the chosen pill (rejected ones only under All) matching the search. */
export function filterExpenses(claims: readonly ExpenseView[], filter: ExpenseFilter, search: string): ExpenseView[] {
  return claims.filter(
    (claim) =>
      (filter === 'All' || claim.status === filter) && matchesSearch(search, [claim.merchant, claim.employeeName, claim.category]),
  );
}

/** "Hotel Grand  Hall" → "hotel_grand_hall_receipt.pdf". */
export function receiptNameOf(merchant: string): string {
  return `${merchant.toLowerCase().replace(/\s+/g, '_')}_receipt.pdf`;
}
