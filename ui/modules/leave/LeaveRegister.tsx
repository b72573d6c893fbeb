import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { SearchBox } from '../../core/components/SearchBox';
import { organizationToday } from '../../core/dates';
import type { Employee, LeaveRequest, Snapshot } from '../../core/snapshot';
import { BalanceCards } from './BalanceCards';
import { effectiveLeaveTypes } from './leaveTypes';
import { allCategories, type Category, filterRegister, type RegisterTab, requestsOfTab } from './register';
import { RegisterEmpty } from './RegisterEmpty';
import { RequestsTable } from './RequestsTable';
import type { ReviewStatus } from './ReviewDialog';
import { TeamCalendar } from './TeamCalendar';

export interface LeaveRegisterProps {
  data: Snapshot;
  tab: RegisterTab;
  category: Category;
  search: string;
  canWrite: boolean;
  canCustomize: boolean;
  onTab(tab: RegisterTab): void;
  onCategory(category: Category): void;
  onSearch(search: string): void;
  /** Opens the request dialog; "" for no employee. */
  onNewRequest(employeeId: string): void;
  onReview(leave: LeaveRequest, status: ReviewStatus): void;
  onCustomize(employee: Employee): void;
}

function activeEmployees(employees: readonly Employee[]): Employee[] {
  return employees.filter((employee) => employee.status !== 'Archived');
}

/** The register's tabs, filters and the list, balances or calendar of the chosen tab. */
export function LeaveRegister(props: LeaveRegisterProps) {
  const { t } = useTranslation();
  const { data, tab, category, search, onTab, onCategory, onSearch } = props;
  const types = effectiveLeaveTypes(data.settings);
  const employees = useMemo(() => activeEmployees(data.employees), [data.employees]);
  const tabs: { id: RegisterTab; label: string; count?: number }[] = [
    { id: 'Pending', label: t('Pending'), count: requestsOfTab(data.leaves, 'Pending').length },
    { id: 'Approved', label: t('Approved'), count: requestsOfTab(data.leaves, 'Approved').length },
    { id: 'Rejected', label: t('Rejected'), count: requestsOfTab(data.leaves, 'Rejected').length },
    { id: 'All', label: 'All requests', count: data.leaves.length },
    { id: 'Balances', label: 'Employee balances', count: employees.length },
    { id: 'Calendar', label: 'Team calendar' },
  ];
  const requestTab = tab === 'Balances' || tab === 'Calendar' ? null : tab;
  const rows = useMemo(
    () => (requestTab ? filterRegister(data.leaves, requestTab, category, search) : []),
    [data.leaves, requestTab, category, search],
  );

  return (
    <section className="leave-register">
      <div className="leave-tabs" role="tablist" aria-label="Leave register">
        {tabs.map((item) => (
          <button
            key={item.id}
            type="button"
            role="tab"
            aria-selected={item.id === tab}
            onClick={() => onTab(item.id)}
          >
            {item.label}
            {item.count !== undefined && (
              <>
                {' '}
                <span className="filter-count">{item.count}</span>
              </>
            )}
          </button>
        ))}
      </div>
      <div className="leave-filters">
        {tab !== 'Balances' && (
          <select aria-label="Leave category" value={category} onChange={(event) => onCategory(event.target.value)}>
            <option value={allCategories}>All Categories</option>
            {types.map((type) => (
              <option key={type.id} value={type.name}>
                {type.name}
              </option>
            ))}
          </select>
        )}
        <SearchBox
          value={search}
          placeholder={tab === 'Balances' ? 'Search employee or dept…' : 'Search request or reason…'}
          onChange={onSearch}
        />
      </div>
      {tab === 'Balances' ? (
        <BalanceCards
          data={data}
          employees={employees}
          types={types}
          search={search}
          canWrite={props.canWrite}
          canCustomize={props.canCustomize}
          onSearch={onSearch}
          onRequest={props.onNewRequest}
          onCustomize={props.onCustomize}
        />
      ) : tab === 'Calendar' ? (
        <TeamCalendar data={data} category={category} search={search} />
      ) : rows.length === 0 ? (
        <RegisterEmpty
          tab={requestTab ?? 'All'}
          filtered={category !== allCategories || search.trim() !== ''}
          approvedCount={requestsOfTab(data.leaves, 'Approved').length}
          year={organizationToday(data).slice(0, 4)}
          canWrite={props.canWrite}
          onReset={() => {
            onSearch('');
            onCategory(allCategories);
          }}
          onApproved={() => onTab('Approved')}
          onNewRequest={() => props.onNewRequest('')}
        />
      ) : (
        <RequestsTable data={data} rows={rows} canWrite={props.canWrite} onReview={props.onReview} />
      )}
    </section>
  );
}
