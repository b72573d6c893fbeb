import { useState } from 'react';
import { EmployeePicker } from '../../core/components/EmployeePicker';
import { FormField } from '../../core/components/FormField';
import { Modal } from '../../core/components/Modal';
import { organizationToday } from '../../core/dates';
import { hasPermission } from '../../core/permissions';
import type { Employee } from '../../core/snapshot';
import { useProfileStore } from '../../core/stores/profileStore';
import { useWorkspaceStore } from '../../core/workspaceStore';
import { yearSums, sumsOf } from './balances';
import { EntitlementsEditor } from './EntitlementsEditor';
import { hasCustomPolicy } from './entitlements';
import { effectiveLeaveTypes } from './leaveTypes';
import './leave.css';

export interface EntitlementsDialogProps {
  /** The employee to open with; without one the first active employee is chosen. */
  employee?: Employee | null;
  onClose(): void;
}

/** Employees whose entitlements can be customised: everyone not archived. */
function candidatesOf(employees: readonly Employee[]): Employee[] {
  return employees.filter((employee) => employee.status !== 'Archived');
}

/** The preselected employee when a candidate, else the current choice when still one, else the first. */
export function chooseCandidate(candidates: readonly Employee[], preselected: string | undefined, current: string): string {
  if (preselected && candidates.some((employee) => employee.id === preselected)) return preselected;
  if (current && candidates.some((employee) => employee.id === current)) return current;
  return candidates[0]?.id ?? '';
}

/** Sets individual yearly leave allowances of one employee (kept in the extended profile). */
export function EntitlementsDialog({ employee, onClose }: EntitlementsDialogProps) {
  const data = useWorkspaceStore((state) => state.data);
  const profiles = useProfileStore((state) => state.profiles);
  const preselected = employee?.id;
  const candidates = data ? candidatesOf(data.employees) : [];
  const [chosen, setChosen] = useState(() => chooseCandidate(candidates, preselected, ''));
  const [opened, setOpened] = useState(preselected);
  // A new preselection (the opener changed employee) chooses again, as does a choice that left.
  if (opened !== preselected) {
    setOpened(preselected);
    setChosen(chooseCandidate(candidates, preselected, chosen));
  } else if (chosen !== '' && !candidates.some((item) => item.id === chosen)) {
    setChosen(chooseCandidate(candidates, undefined, ''));
  }
  if (!data) return null;

  const canSave = hasPermission(data.user.role, 'leave.write') && hasPermission(data.user.role, 'people.write');
  const selected = candidates.find((item) => item.id === chosen);
  const year = organizationToday(data).slice(0, 4);
  const types = effectiveLeaveTypes(data.settings);

  return (
    <Modal
      wide
      eyebrow="Operations & Leave Compliance"
      title="Customize Employee Leave Entitlements"
      description="Configure individualized annual, casual, or custom leave quotas for team members."
      onClose={onClose}
    >
      {candidates.length === 0 ? (
        <>
          <p className="entitlements-empty">No active employees to customize.</p>
          <footer className="form-footer">
            <button type="button" className="button ghost" onClick={onClose}>
              Cancel
            </button>
            {canSave && (
              <button type="button" className="button primary" disabled>
                Save Leave Entitlements
              </button>
            )}
          </footer>
        </>
      ) : (
        <EntitlementsEditor
          // The editor loads the chosen employee's stored values once; another choice starts afresh.
          key={chosen}
          employee={selected ?? null}
          profile={selected ? profiles[selected.id] : undefined}
          types={types}
          settings={data.settings}
          sums={selected ? sumsOf(yearSums(data.leaves, year), selected.id) : new Map()}
          canSave={canSave}
          onClose={onClose}
          picker={
            <FormField label="Selected Team Member">
              <EmployeePicker
                employees={candidates}
                value={chosen}
                onChange={setChosen}
                name="entitlementEmployeeId"
                matchEmail
                tagOf={(item) => (hasCustomPolicy(profiles[item.id]?.customLeaveAllowances) ? 'Custom' : undefined)}
              />
            </FormField>
          }
        />
      )}
    </Modal>
  );
}
