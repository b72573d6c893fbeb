import { CircleAlert, CircleCheck, X } from 'lucide-react';
import { useWorkspaceStore } from '../workspaceStore';

export function Toast() {
  const toast = useWorkspaceStore((state) => state.toast);
  const dismiss = useWorkspaceStore((state) => state.dismissToast);
  if (!toast) return null;
  const Icon = toast.error ? CircleAlert : CircleCheck;
  return (
    <div className={toast.error ? "toast error" : "toast"} role={toast.error ? "alert" : "status"}>
      <Icon size={18} aria-hidden="true" />
      <span>{toast.text}</span>
      <button type="button" className="icon-button" aria-label="Dismiss notification" onClick={dismiss}>
        <X size={16} aria-hidden="true" />
      </button>
    </div>
  );
}
