import { ChoiceOptions } from '../../core/components/ChoiceOptions';
import { FormField } from '../../core/components/FormField';
import { FormFooter } from '../../core/components/FormFooter';
import { Modal } from '../../core/components/Modal';
import { MoneyInput } from '../../core/components/MoneyInput';
import { organizationToday } from '../../core/dates';
import { currencyDecimals, parseMinorUnits } from '../../core/money';
import { useBusyAction } from '../../core/useBusyAction';
import { readForm } from '../../core/readForm';
import type { Snapshot } from '../../core/snapshot';
import { useModuleStore } from '../../core/stores/moduleStore';
import { useWorkspaceStore } from '../../core/workspaceStore';
import { expenseCategories, receiptNameOf } from './expenses';

export interface ExpenseDialogProps {
  data: Snapshot;
  /** The workspace currency: the claim is made in it. */
  currency: string;
  onClose(): void;
}

/** The typed claim amount in minor units; throws the message to show when it cannot be one. */
export function claimMinorUnits(text: string, currency: string): number {
  const minor = parseMinorUnits(text.trim(), currency);
  if (minor < 10 ** currencyDecimals(currency)) throw new Error('Enter an amount of at least 1');
  return minor;
}

/** A new expense claim, filed as pending for an employee. */
export function ExpenseDialog({ data, currency, onClose }: ExpenseDialogProps) {
  const notify = useWorkspaceStore((state) => state.notify);
  const addExpense = useModuleStore((state) => state.addExpense);
  const [busy, run] = useBusyAction();
  const { employees } = data;

  return (
    <Modal title="Submit Business Expense Claim" onClose={onClose}>
      <form
        className="module-dialog"
        onSubmit={(event) => {
          const fields = readForm(event);
          const merchant = (fields.merchant ?? '').trim();
          const claimant = employees.find((employee) => employee.id === fields.employeeId) ?? employees[0];
          if (!claimant || merchant === '') return;
          let minor: number;
          try {
            minor = claimMinorUnits(fields.amount ?? '', currency);
          } catch (failure) {
            notify(failure instanceof Error ? failure.message : 'Enter a valid amount', true);
            return;
          }
          void run(async () => {
            const saved = await addExpense({
              employeeId: claimant.id,
              employeeName: `${claimant.firstName} ${claimant.lastName}`,
              department: claimant.department,
              category: fields.category ?? 'Meals',
              merchant,
              date: organizationToday(data),
              amount: minor / 10 ** currencyDecimals(currency),
              currency,
              notes: fields.notes ?? '',
              status: 'Pending',
              receiptName: receiptNameOf(merchant),
            });
            if (saved) onClose();
          });
        }}
      >
        <FormField label="Employee">
          <select name="employeeId" defaultValue={employees[0]?.id ?? ''} disabled={employees.length === 0}>
            {employees.map((employee) => (
              <option key={employee.id} value={employee.id}>
                {employee.firstName} {employee.lastName} ({employee.department})
              </option>
            ))}
          </select>
        </FormField>
        <FormField label="Category">
          <select name="category" defaultValue="Meals">
            <ChoiceOptions choices={expenseCategories} />
          </select>
        </FormField>
        <FormField label={`Amount (${currency})`}>
          <MoneyInput name="amount" required placeholder="e.g. 15000" />
        </FormField>
        <FormField label="Merchant / Vendor Name">
          <input name="merchant" required />
        </FormField>
        <FormField label="Business Purpose / Notes">
          <textarea name="notes" rows={3} placeholder="Describe why this expense was incurred..." />
        </FormField>
        {employees.length === 0 && <p className="form-note">Add an employee before submitting a claim.</p>}
        <FormFooter busy={busy} submitLabel="Submit for Approval" onCancel={onClose} disabled={employees.length === 0} />
      </form>
    </Modal>
  );
}
