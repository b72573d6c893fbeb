import { CalendarPlus, SlidersHorizontal, UserSearch, Zap } from 'lucide-react';
import { Avatar } from '../../core/components/Avatar';
import { EmptyState } from '../../core/components/EmptyState';
import { matchesSearch } from '../../core/components/SearchBox';
import { ShowMore, useShownCount } from '../../core/components/ShowMore';
import { organizationToday } from '../../core/dates';
import type { Employee, Snapshot } from '../../core/snapshot';
import { type EmployeeProfile, useProfileStore } from '../../core/stores/profileStore';
import { type EmployeeBalance, employeeBalance, sumsOf, yearSums } from './balances';
import { hasCustomPolicy } from './entitlements';
import type { LeaveType } from './leaveTypes';
import { UsageBar } from './UsageBar';

export interface BalanceCardsProps {
  data: Snapshot;
  /** The employees who are not archived. */
  employees: readonly Employee[];
  types: readonly LeaveType[];
  search: string;
  canWrite: boolean;
  canCustomize: boolean;
  onSearch(search: string): void;
  onRequest(employeeId: string): void;
  onCustomize(employee: Employee): void;
}

// Cards are drawn a batch at a time: a large directory stays quick to open and to search.
const batch = 48;

function AnnualUsage({ balance }: { balance: EmployeeBalance }) {
  const { annual, annualPercent: percent } = balance;
  if (annual.remaining === null) {
    return (
      <div className="balance-annual">
        <span className="balance-annual-line">
          <span>Annual used: {annual.approved}d</span>
          <span>Remaining: Uncapped</span>
        </span>
        <UsageBar percent={100} tone="neutral" />
      </div>
    );
  }
  const tone = annual.remaining === 0 ? 'rose' : percent > 75 ? 'amber' : 'blue';
  return (
    <div className="balance-annual">
      <span className="balance-annual-line">
        <span>
          Annual used: {annual.approved}d ({percent}%)
        </span>
        <span className={annual.remaining === 0 ? 'balance-empty' : undefined}>Remaining: {annual.remaining}d</span>
      </span>
      <UsageBar percent={percent} tone={tone} />
    </div>
  );
}

interface CardProps extends Pick<BalanceCardsProps, 'canWrite' | 'canCustomize' | 'onRequest' | 'onCustomize'> {
  employee: Employee;
  profile: EmployeeProfile | undefined;
  balance: EmployeeBalance;
}

function BalanceCard({ employee, profile, balance, canWrite, canCustomize, onRequest, onCustomize }: CardProps) {
  const name = `${employee.firstName} ${employee.lastName}`;
  const notes = typeof profile?.customLeaveNotes === 'string' && profile.customLeaveNotes !== '' ? profile.customLeaveNotes : undefined;
  return (
    <li className="balance-card">
      <div className="balance-head">
        <Avatar name={name} employeeId={employee.id} />
        <div className="balance-who">
          <strong>
            {name}
            {balance.custom && (
              <span className="tone-chip tone-card-amber" title={notes ?? 'Employee has customized leave allowances'}>
                <Zap size={12} aria-hidden="true" /> Custom
              </span>
            )}
          </strong>
          <small>
            {employee.department} · {employee.code}
          </small>
        </div>
        {canWrite && (
          <div className="balance-actions">
            {canCustomize && (
              <button type="button" className="button ghost small" onClick={() => onCustomize(employee)}>
                <SlidersHorizontal size={14} aria-hidden="true" />
                Customize
              </button>
            )}
            <button type="button" className="button ghost small" onClick={() => onRequest(employee.id)}>
              <CalendarPlus size={14} aria-hidden="true" />
              Request
            </button>
          </div>
        )}
      </div>
      <AnnualUsage balance={balance} />
      <ul className="balance-pills">
        {balance.types.map((item) => (
          <li key={item.type.id} className={`tone-chip tone-card-${item.type.color}`}>
            {item.type.name}: {item.approved}
            {item.limit > 0 ? `/${item.limit}d` : 'd'}
          </li>
        ))}
        {balance.corePending > 0 && <li className="tone-chip tone-card-amber">{balance.corePending}d pending</li>}
        <li className="tone-chip tone-card-neutral">Total: {balance.totalTaken}d</li>
      </ul>
    </li>
  );
}

/** One card per active employee with the year's balances. */
export function BalanceCards({ data, employees, types, search, onSearch, ...actions }: BalanceCardsProps) {
  const profiles = useProfileStore((state) => state.profiles);
  const [count, showMore] = useShownCount(batch, search);

  const matching = employees.filter((employee) =>
    matchesSearch(search, [`${employee.firstName} ${employee.lastName}`, employee.department, employee.code]),
  );
  if (matching.length === 0) {
    return (
      <div className="register-empty">
        <EmptyState
          icon={UserSearch}
          title="No matching employees"
          text={`No active employees matched “${search.trim()}”. Try clearing your search.`}
        />
        <button type="button" className="button ghost small" onClick={() => onSearch('')}>
          Clear search
        </button>
      </div>
    );
  }
  const sums = yearSums(data.leaves, organizationToday(data).slice(0, 4));
  return (
    <>
      <ul className="balance-grid" aria-label="Employee balances">
        {matching.slice(0, count).map((employee) => {
          const profile = profiles[employee.id];
          const allowances = profile?.customLeaveAllowances;
          const balance = employeeBalance(data.settings, types, sumsOf(sums, employee.id), allowances, hasCustomPolicy(allowances));
          return <BalanceCard key={employee.id} employee={employee} profile={profile} balance={balance} {...actions} />;
        })}
      </ul>
      <ShowMore remaining={matching.length - count} noun="employees" onMore={showMore} />
    </>
  );
}
