import { Avatar } from '../../core/components/Avatar';
import type { Employee, Shift } from '../../core/snapshot';
import { breakLine, weekdayNames } from './shiftFacts';

export interface ShiftCardProps {
  shift: Shift;
  team: readonly Employee[];
  workdays: readonly number[];
}

export function ShiftCard({ shift, team, workdays }: ShiftCardProps) {
  const working = weekdayNames.filter((_, day) => workdays.includes(day));
  return (
    <article className={`shift-card shift-${shift.color}`} aria-label={shift.name}>
      <span className="shift-badge">Fixed schedule</span>
      <h3>{shift.name}</h3>
      <p className="shift-hours">
        {shift.start} – {shift.end}
      </p>
      <p className="shift-break">{breakLine(shift)}</p>
      <ol className="shift-week" aria-label={`Working days: ${working.join(', ')}`}>
        {weekdayNames.map((day, index) => (
          <li key={day} className={workdays.includes(index) ? 'on' : undefined} title={day} aria-hidden="true">
            {day.charAt(0)}
          </li>
        ))}
      </ol>
      <footer className="shift-team">
        <span className="shift-avatars">
          {team.slice(0, 3).map((employee) => (
            <Avatar key={employee.id} name={`${employee.firstName} ${employee.lastName}`} employeeId={employee.id} size="small" />
          ))}
        </span>
        <span>{team.length} team members</span>
      </footer>
    </article>
  );
}
