import { LoaderCircle } from 'lucide-react';
import { useTranslation } from 'react-i18next';
import { Modal } from '../../core/components/Modal';
import { refreshWorkspace } from '../../core/session/refreshWorkspace';
import { useBusyAction } from '../../core/useBusyAction';
import { useWorkspaceStore } from '../../core/workspaceStore';

export interface LockPayrollDialogProps {
  runId: string;
  onClose(): void;
}

export function LockPayrollDialog({ runId, onClose }: LockPayrollDialogProps) {
  const { t } = useTranslation();
  const [busy, run] = useBusyAction();

  const lock = async () => {
    const { notify, mutate } = useWorkspaceStore.getState();
    if (await mutate('lockPayroll', { id: runId })) {
      notify('Payroll run locked');
      onClose();
    } else {
      // Locked meanwhile elsewhere: the fresh snapshot stops offering the lock.
      void refreshWorkspace(true);
    }
  };

  return (
    <Modal
      title="Lock this payroll run?"
      description="Locking records your review and makes this pay run final in this edition. It does not transfer money."
      onClose={onClose}
    >
      <footer className="form-footer">
        <button type="button" className="button ghost" onClick={onClose}>
          {t('Cancel')}
        </button>
        <button type="button" className="button primary" disabled={busy} aria-busy={busy} onClick={() => void run(lock)}>
          {busy && <LoaderCircle className="spin" size={16} aria-hidden="true" />}
          <span>Lock payroll</span>
        </button>
      </footer>
    </Modal>
  );
}
