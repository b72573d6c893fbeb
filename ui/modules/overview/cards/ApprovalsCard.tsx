import { ArrowRight, CheckCheck } from 'lucide-react';
import { useNavigate } from 'react-router';
import { Avatar } from '../../../core/components/Avatar';
import { EmptyState } from '../../../core/components/EmptyState';
import { formatDate } from '../../../core/dates';
import type { LeaveRequest } from '../../../core/snapshot';

const shown = 3;

/** "Mar 5" from "Mar 5, 2026". */
function withoutYear(date: string): string {
  return formatDate(date).replace(/, \d{4}/, '');
}

export function ApprovalsCard({ pending }: { pending: readonly LeaveRequest[] }) {
  const navigate = useNavigate();
  return (
    <section className="ov-card ov-approvals" aria-labelledby="ov-approvals-title">
      <header className="ov-card-head">
        <div>
          <h2 id="ov-approvals-title">Pending approvals</h2>
          <p className="ov-muted">Time-off & shift requests requiring review.</p>
        </div>
        <span className="ov-count" aria-label={`${pending.length} pending`}>
          {pending.length}
        </span>
      </header>
      {pending.length === 0 ? (
        <EmptyState icon={CheckCheck} title="All caught up!" text="No pending time-off or schedule requests to review." />
      ) : (
        <ul className="ov-list">
          {pending.slice(0, shown).map((leave) => (
            <li key={leave.id}>
              <button type="button" className="ov-approval" onClick={() => navigate('/leave')}>
                <Avatar name={leave.employeeName} employeeId={leave.employeeId} size="small" />
                <span className="ov-approval-text">
                  <strong>{leave.employeeName}</strong>
                  <small>
                    {leave.type} leave · {leave.days} {leave.days === 1 ? 'day' : 'days'}
                  </small>
                </span>
                <span className="ov-muted">
                  {withoutYear(leave.startDate)} – {withoutYear(leave.endDate)}
                </span>
              </button>
            </li>
          ))}
        </ul>
      )}
      <footer className="ov-card-foot">
        <button type="button" className="link-button" onClick={() => navigate('/leave')}>
          Review all requests <ArrowRight size={14} aria-hidden="true" />
        </button>
      </footer>
    </section>
  );
}
