import { CalendarDays, UserPlus } from 'lucide-react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { PageHeading } from '../../../core/components/PageHeading';
import { useShellStore } from '../../../core/shell/shellStore';

export function OverviewHeading({ canAdd }: { canAdd: boolean }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  return (
    <PageHeading
      eyebrow="NUVELO  /  HR WORKSPACE"
      title="Executive overview"
      description="Real-time workforce presence, schedule, and team activity."
      actions={
        <>
          <button
            type="button"
            className="button ghost"
            title="View attendance calendar (Ctrl+3)"
            onClick={() => navigate('/attendance')}
          >
            <CalendarDays size={16} aria-hidden="true" />
            Calendar
          </button>
          {canAdd && (
            <button
              type="button"
              className="button primary"
              title="Add new employee (Ctrl+N)"
              onClick={() => useShellStore.getState().set({ newEmployeeOpen: true })}
            >
              <UserPlus size={16} aria-hidden="true" />
              {t('Add employee')}
            </button>
          )}
        </>
      }
    />
  );
}
