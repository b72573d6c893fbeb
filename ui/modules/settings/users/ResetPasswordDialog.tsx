import { Modal } from '../../../core/components/Modal';
import { useWorkspaceStore } from '../../../core/workspaceStore';
import { ResetPasswordForm } from './ResetPasswordForm';

export interface ResetPasswordDialogProps {
  onClose(): void;
}

/** "Reset My Password" for any signed-in role, opened from the sidebar profile. */
export function ResetPasswordDialog({ onClose }: ResetPasswordDialogProps) {
  const email = useWorkspaceStore((state) => state.data?.user.email);
  if (!email) return null;
  return (
    <Modal title="Reset My Password" description="Offline & Kiosk Access" onClose={onClose}>
      <ResetPasswordForm email={email} />
    </Modal>
  );
}
