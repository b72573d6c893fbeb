import { Download, LoaderCircle } from 'lucide-react';
import { exportReport, type ReportRequest } from '../../core/exportReport';
import { useBusyAction } from '../../core/useBusyAction';

export interface ExportButtonProps {
  type: ReportRequest['type'];
  /** Sent with the type (a department, a day); nothing else when absent. */
  extra?: Omit<ReportRequest, 'type'>;
  label: string;
  className?: string;
  disabled?: boolean;
}

/**
 * A button that exports one report through the save dialog. It is busy while its own export is
 * on its way (a second click is ignored); other export buttons stay usable.
 */
export function ExportButton({ type, extra, label, className = 'button', disabled = false }: ExportButtonProps) {
  const [busy, run] = useBusyAction();
  return (
    <button type="button" className={className} disabled={disabled || busy} aria-busy={busy} onClick={() => void run(() => exportReport(type, extra))}>
      {busy ? <LoaderCircle className="spin" size={16} aria-hidden="true" /> : <Download size={16} aria-hidden="true" />}
      <span>{label}</span>
    </button>
  );
}
