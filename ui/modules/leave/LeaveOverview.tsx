import { CalendarClock, Coffee, Sun, Thermometer, TreePalm, Users, Wallet } from 'lucide-react';
import { StatCard } from '../../core/components/StatCard';
import { organizationToday } from '../../core/dates';
import type { Snapshot } from '../../core/snapshot';
import { exactDays, yearSums } from './balances';
import { effectiveLeaveTypes } from './leaveTypes';
import { awayText, awayToday, type Category, requestsOfTab } from './register';

export interface LeaveOverviewProps {
  data: Snapshot;
  category: Category;
  onPending(): void;
  onAway(): void;
  onCategory(name: string): void;
}

/** "21d allowance"; an allowance of 0 or less is no limit at all. */
function allowanceChip(value: unknown, fallback: number): string {
  const days = typeof value === 'number' && Number.isFinite(value) ? value : fallback;
  return days > 0 ? `${days}d allowance` : 'Uncapped';
}

/** The banner with who is away, the organization's allowances and the six summary cards. */
export function LeaveOverview({ data, category, onPending, onAway, onCategory }: LeaveOverviewProps) {
  const today = organizationToday(data);
  const year = today.slice(0, 4);
  const away = awayToday(data.leaves, today);
  const names = awayText(away.map((leave) => leave.employeeName));
  const pending = requestsOfTab(data.leaves, 'Pending').length;
  const organization = yearSums(data.leaves, year).organization;
  const { settings } = data;

  const categoryCards = [
    { name: 'Annual', title: 'Annual Leaves', icon: TreePalm, tone: 'violet', chip: allowanceChip(settings.leaveDays, 21), note: `Vacation quota taken in ${year}` },
    { name: 'Casual', title: 'Casual Leaves', icon: Coffee, tone: 'blue', chip: allowanceChip(settings.casualLeaveDays, 7), note: `Short personal breaks in ${year}` },
    { name: 'Sick', title: 'Sick Leaves', icon: Thermometer, tone: 'rose', chip: allowanceChip(settings.sickLeaveDays, 14), note: `Medical absences in ${year}` },
    { name: 'Unpaid', title: 'Unpaid Leaves', icon: Wallet, tone: 'amber', chip: 'Uncapped', note: `Without salary accrual in ${year}` },
  ] as const;

  return (
    <>
      <section className="leave-banner">
        <span className="leave-banner-icon" aria-hidden="true">
          <Sun size={22} />
        </span>
        <div>
          <h2>Time Off & Recharge</h2>
          <p>Ensure your team takes time to rest. Monitor leave balances, policies, and pending requests in one place.</p>
          <p className="leave-live" aria-live="polite">
            {away.length === 0 ? (
              <>
                <strong>Full team active today</strong> · No scheduled absences
              </>
            ) : (
              <>
                <strong>{away.length} away today:</strong> {names}
              </>
            )}
          </p>
        </div>
      </section>

      <section className="leave-policy" aria-label={`Organization Leave Allowances · ${year}`}>
        <h2>Organization Leave Allowances · {year}</h2>
        <ul>
          {effectiveLeaveTypes(settings).map((type) => (
            <li key={type.id} className={`tone-chip tone-card-${type.color}`}>
              <strong>{type.name}</strong>
              <span>{type.days > 0 ? `${type.days}d/yr` : 'Uncapped'}</span>
              <span className="leave-paid">{type.paid ? 'Paid' : 'Unpaid'}</span>
            </li>
          ))}
        </ul>
      </section>

      <div className="stat-grid leave-cards">
        <StatCard
          title="Pending Approval"
          figure={pending}
          unit="requests"
          icon={CalendarClock}
          tone="amber"
          chip={pending > 0 ? `${pending} to review` : 'All caught up'}
          note="Needs HR / admin review"
          onClick={onPending}
        />
        <StatCard
          title="Away Today"
          figure={away.length}
          unit="people"
          icon={Users}
          tone="emerald"
          chip={`${away.length} away`}
          note={away.length > 0 ? names : 'All active at work'}
          onClick={onAway}
        />
        {categoryCards.map((card) => (
          <StatCard
            key={card.name}
            title={card.title}
            figure={exactDays(organization, card.name).approved}
            unit="days"
            icon={card.icon}
            tone={card.tone}
            chip={card.chip}
            note={card.note}
            pressed={category === card.name}
            onClick={() => onCategory(card.name)}
          />
        ))}
      </div>
    </>
  );
}
