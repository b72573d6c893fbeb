import { ArrowRight, BadgeCheck } from 'lucide-react';
import { useMemo, useState } from 'react';
import { useNavigate } from 'react-router';
import { Avatar } from '../../../core/components/Avatar';
import { hasPermission } from '../../../core/permissions';
import type { Employee } from '../../../core/snapshot';
import type { OnboardingRecord, OnboardingTask } from '../../../core/stores/moduleRecords';
import { useModuleStore } from '../../../core/stores/moduleStore';
import { useWorkspaceStore } from '../../../core/workspaceStore';
import { type Checklist, checklistProgress, onboardingChecklists, promotionPayload } from '../onboarding';
import { useGrowingList } from './useGrowingList';

export interface OnboardingCardProps {
  employees: readonly Employee[];
  role: string;
}

/** New hires' checklists; only a role that may change employees can tick tasks or promote. */
export function OnboardingCard({ employees, role }: OnboardingCardProps) {
  const navigate = useNavigate();
  const stored = useModuleStore((state) => state.onboarding);
  const lists = useMemo(() => onboardingChecklists(employees, stored), [employees, stored]);
  const canWrite = hasPermission(role, 'people.write');
  const { shown, more, sentinel } = useGrowingList<HTMLLIElement>(lists.length, 10);

  return (
    <section className="ov-card ov-onboarding" aria-labelledby="ov-onboarding-title">
      <header className="ov-card-head">
        <div>
          <p className="eyebrow">✦ NEW HIRES</p>
          <h2 id="ov-onboarding-title">Onboarding checklists</h2>
          <p className="ov-muted">Setup, paperwork & team integration tasks.</p>
        </div>
        <button type="button" className="button ghost small" onClick={() => navigate('/employees')}>
          All hires <ArrowRight size={14} aria-hidden="true" />
        </button>
      </header>
      {lists.length === 0 ? (
        <p className="ov-empty">All new hire onboarding checklists are complete.</p>
      ) : (
        <ul className="ov-list scrolling">
          {lists.slice(0, shown).map((list) => (
            <ChecklistItem key={list.employee.id} list={list} role={role} canWrite={canWrite} />
          ))}
          {more && <li ref={sentinel} className="ov-list-more" aria-hidden="true" />}
        </ul>
      )}
    </section>
  );
}

interface ChecklistItemProps {
  list: Checklist;
  role: string;
  canWrite: boolean;
}

function ChecklistItem({ list: { employee, record }, role, canWrite }: ChecklistItemProps) {
  const [promoting, setPromoting] = useState(false);
  const percent = checklistProgress(record);
  const name = `${employee.firstName} ${employee.lastName}`;

  const toggle = async (task: OnboardingTask, current: OnboardingRecord) => {
    const accepted = await useModuleStore.getState().toggleOnboardingTask(current.id, task.id, current);
    if (accepted) {
      useWorkspaceStore.getState().notify(`${task.done ? 'Reopened' : 'Completed'} task: "${task.title}"`);
    }
  };

  const promote = async () => {
    setPromoting(true);
    const accepted = await useWorkspaceStore.getState().mutate('saveEmployee', promotionPayload(employee, role));
    setPromoting(false);
    if (accepted) useWorkspaceStore.getState().notify(`🎉 ${name} has completed onboarding and is now Active!`);
  };

  return (
    <li className="ov-checklist" data-employee={employee.id}>
      <div className="ov-checklist-head">
        <Avatar name={name} employeeId={employee.id} size="small" />
        <div>
          <strong>{name}</strong>
          <span className="ov-muted">
            {record.role} · {record.department}
          </span>
        </div>
        <span className="ov-progress-text">{percent}% Done</span>
      </div>
      <div className="ov-bar" aria-hidden="true">
        <span style={{ width: `${percent}%` }} />
      </div>
      <ul className="ov-tasks">
        {record.tasks.map((task) => (
          <li key={task.id} className={task.done ? 'done' : undefined}>
            <label>
              <input
                type="checkbox"
                checked={task.done}
                disabled={!canWrite}
                onChange={() => void toggle(task, record)}
              />
              <span className="ov-task-title">{task.title}</span>
            </label>
            {typeof task.dueDate === 'string' && <span className="chip ov-due">{task.dueDate}</span>}
          </li>
        ))}
      </ul>
      {canWrite && percent === 100 && (
        <button
          type="button"
          className="button primary small"
          title="Transition employee to Active status"
          disabled={promoting}
          aria-busy={promoting}
          onClick={() => void promote()}
        >
          <BadgeCheck size={15} aria-hidden="true" />
          Promote to Active Employee
        </button>
      )}
    </li>
  );
}
