import { hrRequest } from './request/hrRequest';
import type { RequestInput } from './request/schemas';
import { useWorkspaceStore } from './workspaceStore';

export type ReportRequest = RequestInput<'export'>;

/**
 * The one export action: the service writes the CSV through the native save dialog. Shows
 * "Your report has been exported" when saved, nothing when the dialog was cancelled, the
 * service's text (or "Export failed") when it failed. Resolves whether a file was written;
 * never rejects.
 */
export async function exportReport(type: ReportRequest['type'], extra: Omit<ReportRequest, 'type'> = {}): Promise<boolean> {
  const { notify } = useWorkspaceStore.getState();
  try {
    const reply = await hrRequest('export', { type, ...extra });
    if (reply.saved) notify('Your report has been exported');
    return reply.saved;
  } catch (failure) {
    notify(failure instanceof Error && failure.message ? failure.message : 'Export failed', true);
    return false;
  }
}
