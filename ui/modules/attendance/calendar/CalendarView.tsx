import { ChevronLeft, ChevronRight } from 'lucide-react';
import { useMemo } from 'react';
import { formatCalendarDate, organizationToday } from '../../../core/dates';
import { attendanceByDate, leavesByStatus } from '../../../core/indexes';
import type { Snapshot } from '../../../core/snapshot';
import { recordLateness } from '../attendanceContext';
import { buildMonth, monthOf, shiftMonth } from './monthGrid';
import { RosterPanel } from './RosterPanel';

const weekdays = ['Sun', 'Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat'];

export interface CalendarViewProps {
  data: Snapshot;
  month: string;
  selected: string;
  onMonth(month: string): void;
  onSelect(date: string): void;
  onViewRegister(): void;
}

export function CalendarView({ data, month, selected, onMonth, onSelect, onViewRegister }: CalendarViewProps) {
  const today = organizationToday(data);
  const grid = useMemo(
    () =>
      buildMonth(
        month,
        attendanceByDate(data.attendance),
        leavesByStatus(data.leaves).get('Approved') ?? [],
        (record) => recordLateness(record, data).late,
        data.settings.workdays,
      ),
    [month, data],
  );
  const selectedDay = grid.days.find((day) => day.date === selected);

  return (
    <section className="team-calendar" aria-label="Team calendar">
      <div className="calendar-main">
        <header className="calendar-header">
          <div>
            <h2>{formatCalendarDate(`${month}-01`, { month: 'long', year: 'numeric' })}</h2>
            <p>Team availability, attendance &amp; approved leave</p>
          </div>
          <div className="calendar-nav">
            <button type="button" className="icon-button" aria-label="Previous month" onClick={() => onMonth(shiftMonth(month, -1))}>
              <ChevronLeft size={18} aria-hidden="true" />
            </button>
            <button
              type="button"
              className="button small ghost"
              onClick={() => {
                onMonth(monthOf(today));
                onSelect(today);
              }}
            >
              Today
            </button>
            <button type="button" className="icon-button" aria-label="Next month" onClick={() => onMonth(shiftMonth(month, 1))}>
              <ChevronRight size={18} aria-hidden="true" />
            </button>
          </div>
        </header>
        <div className="calendar-grid" role="grid" aria-label="Days of the month">
          {weekdays.map((name) => (
            <div key={name} className="calendar-weekday" role="columnheader">
              {name}
            </div>
          ))}
          {Array.from({ length: grid.leadingBlanks }, (_, index) => (
            <div key={`blank-${index}`} className="calendar-blank" aria-hidden="true" />
          ))}
          {grid.days.map((day) => {
            const classes = ['calendar-day'];
            if (day.offDay) classes.push('off');
            if (day.date === today) classes.push('today');
            if (day.date === selected) classes.push('selected');
            return (
              <button
                key={day.date}
                type="button"
                role="gridcell"
                className={classes.join(' ')}
                aria-selected={day.date === selected}
                aria-label={formatCalendarDate(day.date, { weekday: 'long', month: 'long', day: 'numeric', year: 'numeric' })}
                onClick={() => onSelect(day.date)}
              >
                <span className="calendar-day-number">
                  {day.day}
                  {day.offDay && <span className="off-tag">OFF</span>}
                </span>
                <span className="calendar-chips">
                  {day.present.length > 0 && (
                    <span className="day-chip in" title={`${day.present.length} team members present`}>{`${day.present.length} In`}</span>
                  )}
                  {day.leaves.length > 0 && (
                    <span className="day-chip leave" title={day.leaves.map((leave) => leave.employeeName).join(', ')}>
                      {`${day.leaves.length} Leave`}
                    </span>
                  )}
                  {day.late > 0 && <span className="day-chip late">{`${day.late} Late`}</span>}
                  {day.overtime > 0 && <span className="day-chip ot">{`${day.overtime} OT`}</span>}
                </span>
              </button>
            );
          })}
        </div>
      </div>
      <RosterPanel data={data} date={selected} day={selectedDay} onViewRegister={onViewRegister} />
    </section>
  );
}
