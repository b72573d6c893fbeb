import { Heart } from 'lucide-react';
import { useMemo, useState } from 'react';
import { Avatar } from '../../../core/components/Avatar';
import type { Employee } from '../../../core/snapshot';
import { useProfileStore } from '../../../core/stores/profileStore';
import { useWorkspaceStore } from '../../../core/workspaceStore';
import { upcomingMilestones } from '../milestones';
import { useGrowingList } from './useGrowingList';

export interface MilestonesCardProps {
  staff: readonly Employee[];
  today: string;
}

/** Birthdays and work anniversaries of the next 30 days; wishes are marks on screen only. */
export function MilestonesCard({ staff, today }: MilestonesCardProps) {
  const profiles = useProfileStore((state) => state.profiles);
  const milestones = useMemo(() => upcomingMilestones(staff, profiles, today), [staff, profiles, today]);
  const [wished, setWished] = useState<ReadonlySet<string>>(() => new Set());
  const { shown, more, sentinel } = useGrowingList<HTMLLIElement>(milestones.length);

  const wish = (id: string, name: string) => {
    setWished((marks) => new Set(marks).add(id));
    useWorkspaceStore.getState().notify(`🎉 Sent warm wishes to ${name}!`);
  };

  return (
    <section className="ov-card ov-milestones" aria-labelledby="ov-milestones-title">
      <header className="ov-card-head">
        <div>
          <p className="eyebrow">✦ TEAM MILESTONES</p>
          <h2 id="ov-milestones-title">Upcoming celebrations</h2>
          <p className="ov-muted">Birthdays & work milestones this month.</p>
        </div>
        <span className="pill">{milestones.length} events</span>
      </header>
      {milestones.length === 0 ? (
        <p className="ov-empty">No upcoming celebrations scheduled for this month.</p>
      ) : (
        <ul className="ov-list scrolling">
          {milestones.slice(0, shown).map((item) => {
            const done = wished.has(item.id);
            return (
              <li key={item.id} className="ov-milestone">
                <Avatar name={item.employeeName} employeeId={item.employeeId} size="small" />
                <div className="ov-milestone-text">
                  <div className="ov-milestone-title">
                    <strong>{item.employeeName}</strong>
                    <span className={item.type === 'Birthday' ? 'ov-type birthday' : 'ov-type anniversary'}>{item.type}</span>
                  </div>
                  <span className="ov-muted">{item.detail}</span>
                </div>
                <div className="ov-milestone-when">
                  <strong>{item.relativeDate}</strong>
                  <span className="ov-muted">{item.date}</span>
                </div>
                <button
                  type="button"
                  className={done ? 'button small ov-wish wished' : 'button small ov-wish'}
                  title="Send congratulatory message"
                  disabled={done}
                  onClick={() => wish(item.id, item.employeeName)}
                >
                  <Heart size={14} aria-hidden="true" fill={done ? 'currentColor' : 'none'} />
                  {done ? 'Wished ✓' : 'Wish'}
                </button>
              </li>
            );
          })}
          {more && <li ref={sentinel} className="ov-list-more" aria-hidden="true" />}
        </ul>
      )}
    </section>
  );
}
