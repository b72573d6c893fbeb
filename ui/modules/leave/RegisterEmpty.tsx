import { CalendarCheck, CalendarX, Inbox, SearchX } from 'lucide-react';
import { EmptyState } from '../../core/components/EmptyState';
import type { RequestTab } from './register';

export interface RegisterEmptyProps {
  tab: RequestTab;
  /** A search or category is set. */
  filtered: boolean;
  approvedCount: number;
  year: string;
  canWrite: boolean;
  onReset(): void;
  onApproved(): void;
  onNewRequest(): void;
}

/** What the register says when it lists nothing, with the way forward. */
export function RegisterEmpty({ tab, filtered, approvedCount, year, canWrite, onReset, onApproved, onNewRequest }: RegisterEmptyProps) {
  const newRequest = canWrite && (
    <button type="button" className="button primary small" onClick={onNewRequest}>
      New leave request
    </button>
  );
  if (filtered) {
    return (
      <div className="register-empty">
        <EmptyState icon={SearchX} title="No matching leave records" text="No results match your current search or category filter." />
        <button type="button" className="button ghost small" onClick={onReset}>
          Reset search & filters
        </button>
      </div>
    );
  }
  if (tab === 'Pending') {
    return (
      <div className="register-empty">
        <EmptyState
          icon={CalendarCheck}
          title="All caught up on leave reviews!"
          text="There are no leave requests currently pending HR or admin review."
        />
        {approvedCount > 0 && (
          <button type="button" className="button ghost small" onClick={onApproved}>
            View approved leaves ({approvedCount})
          </button>
        )}
        {newRequest}
      </div>
    );
  }
  if (tab === 'Approved') {
    return (
      <div className="register-empty">
        <EmptyState icon={CalendarCheck} title="No approved leaves found" text={`Approved time off records for ${year} will appear here.`} />
        {newRequest}
      </div>
    );
  }
  if (tab === 'Rejected') {
    return (
      <div className="register-empty">
        <EmptyState icon={CalendarX} title="No rejected requests" text="No leave requests have been declined." />
      </div>
    );
  }
  return (
    <div className="register-empty">
      <EmptyState icon={Inbox} title="No leave requests found" text="No leave requests have been submitted yet for this workspace." />
      {newRequest}
    </div>
  );
}
