import { FormField } from '../../core/components/FormField';
import { FormFooter } from '../../core/components/FormFooter';
import { Modal } from '../../core/components/Modal';
import { useBusyAction } from '../../core/useBusyAction';
import { readForm } from '../../core/readForm';
import type { LeaveRequest } from '../../core/snapshot';
import { useWorkspaceStore } from '../../core/workspaceStore';

export type ReviewStatus = 'Approved' | 'Rejected';

export interface ReviewDialogProps {
  leave: LeaveRequest;
  status: ReviewStatus;
  onClose(): void;
}

/** Approves or declines one pending request; the service checks the balance and that it is still pending. */
export function ReviewDialog({ leave, status, onClose }: ReviewDialogProps) {
  const mutate = useWorkspaceStore((state) => state.mutate);
  const notify = useWorkspaceStore((state) => state.notify);
  const [busy, run] = useBusyAction();
  const approve = status === 'Approved';
  return (
    <Modal
      title={approve ? 'Give them room to recharge.' : 'Decline this request'}
      description={`${leave.employeeName} · ${leave.days} working days`}
      onClose={onClose}
    >
      <form
        className="leave-dialog"
        onSubmit={(event) => {
          const fields = readForm(event);
          void run(async () => {
            const saved = await mutate('reviewLeave', { id: leave.id, status, reason: fields.reason ?? '' });
            if (!saved) return;
            notify(approve ? 'Leave approved' : 'Leave request declined');
            onClose();
          });
        }}
      >
        <FormField label={approve ? 'Reviewer note (optional)' : 'Reason for declining'}>
          <textarea name="reason" rows={3} maxLength={500} required={!approve} minLength={approve ? undefined : 3} />
        </FormField>
        <FormFooter busy={busy} submitLabel={approve ? 'Approve leave' : 'Decline request'} onCancel={onClose} />
      </form>
    </Modal>
  );
}
