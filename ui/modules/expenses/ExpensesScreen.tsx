import { Check, CircleDollarSign, Clock, FileText, HandCoins, Plus, Receipt, Sparkles, X } from 'lucide-react';
import { useMemo, useState } from 'react';
import { FilterPills } from '../../core/components/FilterPills';
import { PageHeading } from '../../core/components/PageHeading';
import { RecordTable } from '../../core/components/RecordTable';
import { ShowMore, useShownCount } from '../../core/components/ShowMore';
import { SearchBox } from '../../core/components/SearchBox';
import { StatCard } from '../../core/components/StatCard';
import { formatMoney } from '../../core/money';
import { hasPermission } from '../../core/permissions';
import { useModuleStore } from '../../core/stores/moduleStore';
import { useWorkspaceStore } from '../../core/workspaceStore';
import { ExpenseDialog } from './ExpenseDialog';
import { expenseCategories, type ExpenseFilter, type ExpenseView, expenseTotals, filterExpenses, readExpenses } from './expenses';
import './expenses.css';

const pills: { value: ExpenseFilter; label: string }[] = [
  { value: 'All', label: 'All' },
  { value: 'Pending', label: 'Pending' },
  { value: 'Approved', label: 'Approved' },
  { value: 'Reimbursed', label: 'Reimbursed' },
];

// Rows drawn at once; a workspace with thousands of claims shows more on request.
const rowsAtOnce = 50;

const statusTones: Readonly<Record<string, string>> = { Approved: 'emerald', Pending: 'amber', Reimbursed: 'blue' };

function CategoryIcon({ category }: { category: string }) {
  const Icon = expenseCategories.find((item) => item.value === category)?.icon ?? Sparkles;
  return <Icon size={15} aria-hidden="true" />;
}

function otherCurrencies(count: number) {
  return count > 0 ? <span className="stat-extra">{count} claims in other currencies not included</span> : null;
}

/** Expense claims of the team through approval and reimbursement. */
export function ExpensesScreen() {
  const data = useWorkspaceStore((state) => state.data);
  const stored = useModuleStore((state) => state.expenses);
  const store = useModuleStore.getState;
  const [filter, setFilter] = useState<ExpenseFilter>('All');
  const [search, setSearch] = useState('');
  const [entering, setEntering] = useState(false);
  const currency = typeof data?.settings.currency === 'string' && data.settings.currency ? data.settings.currency : 'LKR';
  const claims = useMemo(() => readExpenses(stored, currency), [stored, currency]);
  const listed = useMemo(() => filterExpenses(claims, filter, search), [claims, filter, search]);
  const [count, showMore] = useShownCount(rowsAtOnce, `${filter}|${search}`);
  if (!data) return null;
  const shown = listed.slice(0, count);

  const canWrite = hasPermission(data.user.role, 'people.write');
  const totals = expenseTotals(claims, currency);
  const approver = data.user.name || 'Admin';

  const actions = (claim: ExpenseView) => {
    if (claim.status === 'Reimbursed') return <span className="muted">Settled</span>;
    if (!canWrite) return null;
    if (claim.status === 'Pending') {
      return (
        <span className="expense-actions">
          <button
            type="button"
            className="icon-button approve"
            aria-label="Approve claim"
            title="Approve claim"
            onClick={() => void store().approveExpense(claim.id, approver)}
          >
            <Check size={16} aria-hidden="true" />
          </button>
          <button
            type="button"
            className="icon-button reject"
            aria-label="Reject claim"
            title="Reject claim"
            onClick={() => void store().rejectExpense(claim.id)}
          >
            <X size={16} aria-hidden="true" />
          </button>
        </span>
      );
    }
    if (claim.status === 'Approved') {
      return (
        <button type="button" className="button small ghost" onClick={() => void store().reimburseExpense(claim.id)}>
          <HandCoins size={14} aria-hidden="true" />
          Mark Paid
        </button>
      );
    }
    return null;
  };

  return (
    <div className="expenses-screen" data-screen="expenses">
      <PageHeading
        title="Expense Claims & Reimbursements"
        description="Track business expenditures, team receipts, and seamless payroll reimbursement."
        actions={
          canWrite && (
            <button type="button" className="button primary" onClick={() => setEntering(true)}>
              <Plus size={16} aria-hidden="true" />
              Submit Claim
            </button>
          )
        }
      />
      <div className="stat-grid">
        <StatCard
          title="Total Claims Value"
          icon={CircleDollarSign}
          tone="violet"
          figure={formatMoney(totals.total, currency)}
          note={
            <>
              {totals.claims} claims filed to date
              {otherCurrencies(totals.totalOther)}
            </>
          }
        />
        <StatCard title="Pending Approval" icon={Clock} tone="amber" figure={totals.pending} note="Awaiting manager review" />
        <StatCard
          title="Approved to Pay"
          icon={Check}
          tone="emerald"
          figure={formatMoney(totals.approvedToPay, currency)}
          note={
            <>
              Scheduled for next payroll
              {otherCurrencies(totals.approvedOther)}
            </>
          }
        />
        <StatCard
          title="Settled & Reimbursed"
          icon={HandCoins}
          tone="blue"
          figure={`${totals.reimbursed} claims`}
          note="Average settlement: 1.8 days"
        />
      </div>
      <div className="module-filters">
        <FilterPills<ExpenseFilter> label="Claim status" pills={pills} value={filter} onChange={setFilter} />
        <SearchBox value={search} placeholder="Search merchant, employee, category..." onChange={setSearch} />
      </div>
      <RecordTable
        label="Expense claims"
        headers={['Employee', 'Category', 'Merchant / Details', 'Date', 'Amount', 'Receipt', 'Status', 'Actions']}
        empty={{ icon: Receipt, text: 'No expense claims match your search or filter.' }}
        rows={shown.map((claim, index) => (
          // Old stored lists may repeat an id; the position keeps rows apart.
          <tr key={`${claim.id}-${index}`}>
            <td>
              <span className="stacked">
                <strong>{claim.employeeName}</strong>
                <small>{claim.department}</small>
              </span>
            </td>
            <td>
              <span className="category-cell">
                <CategoryIcon category={claim.category} />
                {claim.category}
              </span>
            </td>
            <td>
              <span className="stacked">
                <strong>{claim.merchant}</strong>
                {claim.notes && <small>{claim.notes}</small>}
              </span>
            </td>
            <td className="nowrap">{claim.date}</td>
            <td>
              <strong className="amount">{formatMoney(claim.minor, claim.currency)}</strong>
            </td>
            <td>
              {claim.receiptName ? (
                <span className="receipt-tag" title={claim.receiptName}>
                  <FileText size={13} aria-hidden="true" />
                  {claim.receiptName}
                </span>
              ) : (
                '—'
              )}
            </td>
            <td>
              <span className={`tone-chip tone-card-${Object.hasOwn(statusTones, claim.status) ? statusTones[claim.status] : 'rose'}`}>{claim.status}</span>
            </td>
            <td>{actions(claim)}</td>
          </tr>
        ))}
      />
      <ShowMore remaining={listed.length - shown.length} noun="claims" onMore={showMore} />
      {entering && <ExpenseDialog data={data} currency={currency} onClose={() => setEntering(false)} />}
    </div>
  );
}
