import { FormField } from '../../core/components/FormField';
import { FormFooter } from '../../core/components/FormFooter';
import { Modal } from '../../core/components/Modal';
import { MoneyInput } from '../../core/components/MoneyInput';
import { organizationToday } from '../../core/dates';
import { readForm } from '../../core/readForm';
import { refreshWorkspace } from '../../core/session/refreshWorkspace';
import type { Snapshot } from '../../core/snapshot';
import { useBusyAction } from '../../core/useBusyAction';
import { useWorkspaceStore } from '../../core/workspaceStore';
import { draftRequest } from './draftRequest';

export interface DraftPayrollDialogProps {
  data: Snapshot;
  onClose(): void;
}

export function DraftPayrollDialog({ data, onClose }: DraftPayrollDialogProps) {
  const currency = data.settings.currency || 'LKR';
  const [busy, run] = useBusyAction();

  return (
    <Modal
      title="Prepare a pay run"
      description="Include active employees hired by the end of this period. One run per calendar month."
      onClose={onClose}
    >
      <form
        noValidate
        className="payroll-draft-form"
        onSubmit={(event) => {
          const fields = readForm(event);
          void run(async () => {
            const { notify, mutate } = useWorkspaceStore.getState();
            let request;
            try {
              request = draftRequest(fields, currency);
            } catch (failure) {
              notify(failure instanceof Error ? failure.message : String(failure), true);
              return;
            }
            if (await mutate('payroll', request)) {
              notify('Payroll draft created for review');
              onClose();
            } else {
              // The refusal may come from runs this window has not seen yet (another window).
              void refreshWorkspace(true);
            }
          });
        }}
      >
        <FormField label="Pay period">
          <input type="month" name="period" required defaultValue={organizationToday(data).slice(0, 7)} />
        </FormField>
        <div className="payroll-draft-amounts">
          <FormField label={`Total allowances (${currency})`}>
            <MoneyInput name="allowances" required defaultValue="0" />
          </FormField>
          <FormField label={`Total deductions (${currency})`}>
            <MoneyInput name="deductions" required defaultValue="0" />
          </FormField>
        </div>
        <p className="form-note">
          Adjustments are distributed equally across employees. Any rounding remainder is allocated fairly. Drafts keep a copy of the
          current salaries.
        </p>
        <FormFooter busy={busy} submitLabel="Create draft" onCancel={onClose} />
      </form>
    </Modal>
  );
}
