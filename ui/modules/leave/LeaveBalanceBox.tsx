import type { Employee } from '../../core/snapshot';
import type { EmployeeBalance } from './balances';

export interface LeaveBalanceBoxProps {
  employee: Employee;
  balance: EmployeeBalance;
  year: string;
  /** The leave type chosen in the request; its meter is highlighted. */
  selected: string;
}

/** The chosen employee's balances of the year, one meter per leave type. */
export function LeaveBalanceBox({ employee, balance, year, selected }: LeaveBalanceBoxProps) {
  const quota = balance.annual.cap;
  return (
    <section className="leave-balance-box" aria-label={`${employee.firstName}’s ${year} Leave Balance`}>
      <header>
        <strong>
          {employee.firstName}’s {year} Leave Balance:
        </strong>
        <span>{quota === null ? 'Quota: Uncapped' : `Quota: ${quota} days`}</span>
      </header>
      <ul>
        {balance.types.map((item) => (
          <li key={item.type.id} className={item.type.name === selected ? 'leave-meter selected' : 'leave-meter'}>
            <span>{item.type.name} Left</span>
            {item.remaining === null || item.cap === null ? (
              <strong>{item.approved}d taken</strong>
            ) : (
              <strong className={item.remaining === 0 ? 'meter-empty' : 'meter-ok'}>
                {item.remaining} / {item.cap}d
              </strong>
            )}
          </li>
        ))}
      </ul>
    </section>
  );
}
