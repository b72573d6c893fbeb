import { CalendarPlus, SlidersHorizontal } from 'lucide-react';
import { useCallback, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { PageHeading } from '../../core/components/PageHeading';
import { hasPermission } from '../../core/permissions';
import type { Employee, LeaveRequest } from '../../core/snapshot';
import { useWorkspaceStore } from '../../core/workspaceStore';
import { EntitlementsDialog } from './EntitlementsDialog';
import { LeaveOverview } from './LeaveOverview';
import { LeaveRegister } from './LeaveRegister';
import { LeaveRequestDialog } from './LeaveRequestDialog';
import { allCategories, type Category, type RegisterTab } from './register';
import { ReviewDialog, type ReviewStatus } from './ReviewDialog';
import './leave.css';

interface Review {
  leave: LeaveRequest;
  status: ReviewStatus;
}

/** Time off: allowances, who is away, the request register with reviews, balances and the team calendar. */
export function TimeOffScreen() {
  const { t } = useTranslation();
  const data = useWorkspaceStore((state) => state.data);
  const [tab, setTab] = useState<RegisterTab>('Pending');
  const [category, setCategory] = useState<Category>(allCategories);
  const [search, setSearch] = useState('');
  const [requestFor, setRequestFor] = useState<string | null>(null);
  const [review, setReview] = useState<Review | null>(null);
  const [entitlementsFor, setEntitlementsFor] = useState<{ employee: Employee | null } | null>(null);
  // Stable, so the register's columns are not rebuilt on every render of a large list.
  const onReview = useCallback((leave: LeaveRequest, status: ReviewStatus) => setReview({ leave, status }), []);
  if (!data) return null;

  const canWrite = hasPermission(data.user.role, 'leave.write');
  const canCustomize = canWrite && hasPermission(data.user.role, 'people.write');

  const chooseTab = (next: RegisterTab) => {
    setTab(next);
    setCategory(allCategories);
  };
  const chooseCategory = (name: string) => {
    setCategory((current) => (current === name ? allCategories : name));
    if (tab === 'Pending' || tab === 'Balances') setTab('All');
  };

  return (
    <div className="leave-screen" data-screen="leave">
      <PageHeading
        eyebrow="ROOM TO REST & RECHARGE"
        title={t('Time off')}
        description="A little balance goes a long way. Keep your team's leave in harmony."
        actions={
          canWrite && (
            <>
              {canCustomize && (
                <button
                  type="button"
                  className="button ghost"
                  title="Select an employee to customize their leave allowances"
                  onClick={() => setEntitlementsFor({ employee: null })}
                >
                  <SlidersHorizontal size={16} aria-hidden="true" />
                  Customize Leaves
                </button>
              )}
              <button type="button" className="button primary" onClick={() => setRequestFor('')}>
                <CalendarPlus size={16} aria-hidden="true" />
                New leave request
              </button>
            </>
          )
        }
      />
      <LeaveOverview
        data={data}
        category={category}
        onPending={() => chooseTab('Pending')}
        onAway={() => chooseTab('Approved')}
        onCategory={chooseCategory}
      />
      <LeaveRegister
        data={data}
        tab={tab}
        category={category}
        search={search}
        canWrite={canWrite}
        canCustomize={canCustomize}
        onTab={chooseTab}
        onCategory={setCategory}
        onSearch={setSearch}
        onNewRequest={(employeeId) => setRequestFor(employeeId)}
        onReview={onReview}
        onCustomize={(employee) => setEntitlementsFor({ employee })}
      />
      <p className="leave-note">
        Leave uses the organization’s configured workweek. Public holiday exclusions, accrual, and carry-forward policies are not
        included in this edition.
      </p>
      {requestFor !== null && <LeaveRequestDialog data={data} employeeId={requestFor} onClose={() => setRequestFor(null)} />}
      {review && <ReviewDialog leave={review.leave} status={review.status} onClose={() => setReview(null)} />}
      {entitlementsFor && <EntitlementsDialog employee={entitlementsFor.employee} onClose={() => setEntitlementsFor(null)} />}
    </div>
  );
}
