import { LoaderCircle, TriangleAlert } from 'lucide-react';
import { useState } from 'react';
import { Modal } from '../../../core/components/Modal';
import type { SessionUser } from '../../../core/snapshot';
import { useWorkspaceStore } from '../../../core/workspaceStore';

export interface DeleteUserDialogProps {
  user: SessionUser;
  onClose(): void;
}

/** "Delete User Account": removes an account after an explicit confirmation. */
export function DeleteUserDialog({ user, onClose }: DeleteUserDialogProps) {
  const [busy, setBusy] = useState(false);
  const remove = async () => {
    const { mutate, notify } = useWorkspaceStore.getState();
    setBusy(true);
    const deleted = await mutate('deleteUser', { id: user.id });
    setBusy(false);
    if (!deleted) return;
    notify(`User ${user.name} was removed from workspace`);
    onClose();
  };
  return (
    <Modal title="Delete User Account" description={`Permanently remove ${user.name} from this workspace.`} onClose={onClose}>
      <div className="settings-danger">
        <TriangleAlert size={18} aria-hidden="true" />
        <div>
          <strong>Irreversible Access Revocation</strong>
          <p>
            Are you sure you want to remove {user.name} ({user.email})? They will immediately lose access to this local
            workspace.
          </p>
        </div>
      </div>
      <footer className="form-footer">
        <button type="button" className="button ghost" onClick={onClose}>
          Cancel
        </button>
        <button type="button" className="button danger" disabled={busy} onClick={() => void remove()}>
          {busy && <LoaderCircle className="spin" size={16} aria-hidden="true" />}
          {busy ? 'Deleting...' : 'Delete User'}
        </button>
      </footer>
    </Modal>
  );
}
