import { ChevronLeft, ChevronRight } from 'lucide-react';
import { useMemo, useState } from 'react';
import { Avatar } from '../../core/components/Avatar';
import { StatusBadge } from '../../core/components/StatusBadge';
import { calendarWeekday, formatCalendarDate, formatDate, organizationToday } from '../../core/dates';
import type { LeaveRequest, Snapshot } from '../../core/snapshot';
import { monthBounds, monthGrid, requestsBetween, shiftMonth } from './calendar';
import { storedHolidays } from './holidays';
import { effectiveLeaveTypes, workdaysOf } from './leaveTypes';
import { type Category, matchesRequest } from './register';

export interface TeamCalendarProps {
  data: Snapshot;
  category: Category;
  search: string;
}

const weekdays = ['Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat', 'Sun'];
// Names shown inside a day; the rest are counted and listed when the day is chosen.
const namesPerDay = 3;

function covers(leave: LeaveRequest, date: string): boolean {
  return leave.startDate <= date && date <= leave.endDate;
}

/** A month of who is away (approved, and pending marked as such), with the organization's holidays. */
export function TeamCalendar({ data, category, search }: TeamCalendarProps) {
  const today = organizationToday(data);
  const [month, setMonth] = useState(today.slice(0, 7));
  const [chosen, setChosen] = useState(today);
  const { first, last } = monthBounds(month);
  const grid = useMemo(() => monthGrid(month), [month]);
  const gridFirst = grid[0]?.date ?? first;
  const gridLast = grid[grid.length - 1]?.date ?? last;
  const inView = useMemo(
    () => requestsBetween(data.leaves, gridFirst, gridLast).filter((leave) => matchesRequest(leave, category, search)),
    [data.leaves, gridFirst, gridLast, category, search],
  );
  const holidays = useMemo(() => new Map(storedHolidays(data.settings).map((holiday) => [holiday.date, holiday])), [data.settings]);
  const colors = useMemo(() => new Map(effectiveLeaveTypes(data.settings).map((type) => [type.name, type.color])), [data.settings]);
  const workdays = new Set(workdaysOf(data.settings));
  const chosenLeaves = inView.filter((leave) => covers(leave, chosen));
  const chosenHoliday = holidays.get(chosen);

  const go = (offset: number) => {
    const next = shiftMonth(month, offset);
    setMonth(next);
    setChosen(today.startsWith(next) ? today : `${next}-01`);
  };

  return (
    <section className="team-calendar" aria-label="Team calendar">
      <header className="calendar-head">
        <button type="button" className="icon-button" aria-label="Previous month" onClick={() => go(-1)}>
          <ChevronLeft size={18} aria-hidden="true" />
        </button>
        <h3>{formatCalendarDate(first, { month: 'long', year: 'numeric' })}</h3>
        <button type="button" className="icon-button" aria-label="Next month" onClick={() => go(1)}>
          <ChevronRight size={18} aria-hidden="true" />
        </button>
        <button
          type="button"
          className="button ghost small"
          onClick={() => {
            setMonth(today.slice(0, 7));
            setChosen(today);
          }}
        >
          Today
        </button>
        <span className="calendar-legend">
          <span className="legend approved">Approved</span>
          <span className="legend pending">Pending</span>
          <span className="legend holiday">Holiday</span>
        </span>
      </header>
      <div className="calendar-grid">
        {weekdays.map((day) => (
          <span key={day} className="calendar-weekday" aria-hidden="true">
            {day}
          </span>
        ))}
        {grid.map(({ date, inMonth }) => {
          const away = inView.filter((leave) => covers(leave, date));
          const holiday = holidays.get(date);
          const classes = ['calendar-day'];
          if (!inMonth) classes.push('outside');
          if (!workdays.has(calendarWeekday(date))) classes.push('off');
          if (date === today) classes.push('today');
          if (holiday) classes.push('holiday');
          return (
            <button
              key={date}
              type="button"
              className={classes.join(' ')}
              aria-pressed={date === chosen}
              aria-label={`${formatDate(date)}: ${away.length} away${holiday ? ` · ${holiday.name}` : ''}`}
              onClick={() => setChosen(date)}
            >
              <span className="calendar-date">{Number(date.slice(8))}</span>
              {holiday && <span className="calendar-entry tone-card-amber">{holiday.name}</span>}
              {away.slice(0, namesPerDay).map((leave) => (
                <span
                  key={leave.id}
                  className={`calendar-entry tone-card-${colors.get(leave.type) ?? 'blue'}${leave.status === 'Pending' ? ' pending' : ''}`}
                >
                  {leave.employeeName}
                </span>
              ))}
              {away.length > namesPerDay && <span className="calendar-more">+{away.length - namesPerDay} more</span>}
            </button>
          );
        })}
      </div>
      <div className="calendar-detail">
        <h4>
          Away on {formatDate(chosen)}
          {chosenHoliday && <span className="calendar-entry tone-card-amber">{chosenHoliday.name}</span>}
        </h4>
        {chosenLeaves.length === 0 ? (
          <p className="muted">Nobody is away on this day.</p>
        ) : (
          <ul>
            {chosenLeaves.map((leave) => (
              <li key={leave.id}>
                <Avatar name={leave.employeeName} employeeId={leave.employeeId} size="small" />
                <span className="calendar-detail-who">
                  <strong>{leave.employeeName}</strong>
                  <small>{leave.department}</small>
                </span>
                <span className={`tone-chip tone-card-${colors.get(leave.type) ?? 'blue'}`}>{leave.type}</span>
                <span className="muted">
                  {formatDate(leave.startDate)} – {formatDate(leave.endDate)}
                </span>
                <StatusBadge text={leave.status} />
              </li>
            ))}
          </ul>
        )}
      </div>
    </section>
  );
}
