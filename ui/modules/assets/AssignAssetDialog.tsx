import { FormField } from '../../core/components/FormField';
import { FormFooter } from '../../core/components/FormFooter';
import { Modal } from '../../core/components/Modal';
import { useBusyAction } from '../../core/useBusyAction';
import { readForm } from '../../core/readForm';
import type { Snapshot } from '../../core/snapshot';
import { useModuleStore } from '../../core/stores/moduleStore';

export interface AssignAssetDialogProps {
  data: Snapshot;
  assetId: string;
  onClose(): void;
}

/** Hands an asset to an employee; every employee of the workspace can hold one, archived ones too. */
export function AssignAssetDialog({ data, assetId, onClose }: AssignAssetDialogProps) {
  const assignAsset = useModuleStore((state) => state.assignAsset);
  const [busy, run] = useBusyAction();
  const { employees } = data;
  return (
    <Modal title="Assign Equipment to Team Member" onClose={onClose}>
      <form
        className="module-dialog"
        onSubmit={(event) => {
          const fields = readForm(event);
          const employee = employees.find((item) => item.id === fields.employeeId);
          if (!employee) return;
          void run(async () => {
            if (await assignAsset(assetId, employee.id, `${employee.firstName} ${employee.lastName}`)) onClose();
          });
        }}
      >
        <FormField label="Select Team Member">
          <select name="employeeId" required defaultValue={employees[0]?.id ?? ''}>
            {employees.map((employee) => (
              <option key={employee.id} value={employee.id}>
                {employee.firstName} {employee.lastName} · {employee.department} ({employee.title})
              </option>
            ))}
          </select>
        </FormField>
        <FormFooter busy={busy} submitLabel="Confirm Assignment" disabled={employees.length === 0} onCancel={onClose} />
      </form>
    </Modal>
  );
}
