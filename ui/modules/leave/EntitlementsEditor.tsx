import { Minus, Plus, Zap } from 'lucide-react';
import { type ReactNode, useState } from 'react';
import { FormField } from '../../core/components/FormField';
import { useBusyAction } from '../../core/useBusyAction';
import { SubmitButton } from '../../core/components/SubmitButton';
import type { Employee, Settings } from '../../core/snapshot';
import type { EmployeeProfile } from '../../core/stores/profileStore';
import { useProfileStore } from '../../core/stores/profileStore';
import { useWorkspaceStore } from '../../core/workspaceStore';
import { capOf, type TypeSums, typeDays } from './balances';
import { buildAllowanceMap, clampDays, entitlementFor } from './entitlements';
import { colorByName, enforcedAllowance, type LeaveType } from './leaveTypes';
import { LeaveTypeIcon } from './LeaveTypeIcon';
import { UsageBar } from './UsageBar';

interface Row {
  value: number;
  custom: boolean;
}

export interface EntitlementsEditorProps {
  employee: Employee | null;
  profile: EmployeeProfile | undefined;
  types: readonly LeaveType[];
  settings: Settings;
  /** The employee's sums of the balance year. */
  sums: TypeSums;
  canSave: boolean;
  picker: ReactNode;
  onClose(): void;
}

function initialRows(types: readonly LeaveType[], profile: EmployeeProfile | undefined): Map<string, Row> {
  const rows = new Map<string, Row>();
  for (const type of types) {
    const stored = entitlementFor(profile?.customLeaveAllowances, type);
    rows.set(type.id, stored === undefined ? { value: type.days, custom: false } : { value: clampDays(stored), custom: true });
  }
  return rows;
}

export function EntitlementsEditor({ employee, profile, types, settings, sums, canSave, picker, onClose }: EntitlementsEditorProps) {
  const setProfile = useProfileStore((state) => state.setProfile);
  const notify = useWorkspaceStore((state) => state.notify);
  const [rows, setRows] = useState(() => initialRows(types, profile));
  const [notes, setNotes] = useState(() => (typeof profile?.customLeaveNotes === 'string' ? profile.customLeaveNotes : ''));
  const [busy, run] = useBusyAction();

  const rowOf = (type: LeaveType): Row => rows.get(type.id) ?? { value: type.days, custom: false };
  const change = (type: LeaveType, row: Row) => setRows((current) => new Map(current).set(type.id, row));
  const customised = types.some((type) => rowOf(type).custom);
  const total = types.reduce((sum, type) => sum + rowOf(type).value, 0);

  const save = async () => {
    if (!employee) return;
    const custom = types.filter((type) => rowOf(type).custom).map((type) => ({ type, value: rowOf(type).value }));
    const trimmed = notes.trim();
    const saved = await setProfile(employee.id, {
      customLeaveAllowances: custom.length > 0 ? buildAllowanceMap(custom) : undefined,
      customLeaveNotes: trimmed === '' ? undefined : trimmed,
    });
    if (!saved) return;
    notify(`Custom leave entitlements saved for ${employee.firstName} ${employee.lastName}`);
    onClose();
  };

  return (
    <form
      className="entitlements"
      onSubmit={(event) => {
        event.preventDefault();
        void run(save);
      }}
    >
      <section className="entitlements-member">
        <div className="entitlements-member-head">
          <span className={customised ? 'tone-chip tone-card-amber' : 'tone-chip tone-card-blue'}>
            {customised ? 'Customized Policy Active' : 'Standard Company Policy'}
          </span>
        </div>
        {picker}
        {employee && (
          <p className="entitlements-meta">
            <span>Department: {employee.department}</span>
            <span>Role: {employee.title}</span>
            <span>ID: {employee.code}</span>
            <span>Total Allocated: {total} Days</span>
          </p>
        )}
      </section>

      <ul className="entitlement-rows">
        {types.map((type) => {
          const row = rowOf(type);
          const taken = typeDays(sums, type).approved;
          const enforced = enforcedAllowance(settings, type.name);
          const cap = capOf(row.value, enforced);
          const percent = cap === null ? 0 : Math.min(100, Math.round((taken / cap) * 100));
          const set = (value: unknown) => change(type, { value: clampDays(value), custom: true });
          return (
            <li key={type.id} className={`entitlement-row tone-card-${colorByName(type.name)}`}>
              <span className="stat-icon" aria-hidden="true">
                <LeaveTypeIcon name={type.name} />
              </span>
              <div className="entitlement-text">
                <strong>{type.name} Leave</strong>
                <span>Company standard: {type.days} days/yr</span>
                <span className="entitlement-usage">
                  <span>Taken: {taken}</span>
                  <span>Remaining: {cap === null ? 'Uncapped' : `${Math.max(0, cap - taken)}d`}</span>
                </span>
                <UsageBar percent={percent} tone={cap === null ? 'neutral' : percent >= 100 ? 'rose' : 'tone'} />
                {enforced !== null && row.value > enforced && (
                  <span className="entitlement-warning">
                    Above the organization allowance of {enforced} days; approvals stay limited to {enforced} days.
                  </span>
                )}
              </div>
              <div className="entitlement-controls">
                <div className="stepper">
                  <button
                    type="button"
                    className="icon-button"
                    aria-label={`Decrease ${type.name} days`}
                    disabled={row.value <= 0}
                    onClick={() => set(row.value - 1)}
                  >
                    <Minus size={14} aria-hidden="true" />
                  </button>
                  <input
                    type="number"
                    min={0}
                    max={365}
                    step={1}
                    aria-label={`${type.name} Leave days`}
                    value={row.value}
                    onChange={(event) => set(event.target.value)}
                  />
                  <button
                    type="button"
                    className="icon-button"
                    aria-label={`Increase ${type.name} days`}
                    disabled={row.value >= 365}
                    onClick={() => set(row.value + 1)}
                  >
                    <Plus size={14} aria-hidden="true" />
                  </button>
                </div>
                {row.custom ? (
                  <span className="entitlement-mark">
                    <span className="tone-chip tone-card-amber">
                      <Zap size={12} aria-hidden="true" /> Custom
                    </span>
                    <button type="button" className="link-button" onClick={() => change(type, { value: type.days, custom: false })}>
                      Reset ({type.days}d)
                    </button>
                  </span>
                ) : (
                  <span className="entitlement-mark muted">Standard</span>
                )}
              </div>
            </li>
          );
        })}
      </ul>

      <FormField label="Adjustment Reason & Contractual Notes (Optional)">
        <textarea rows={3} value={notes} onChange={(event) => setNotes(event.target.value)} />
      </FormField>

      <footer className="form-footer">
        <button
          type="button"
          className="button ghost entitlements-reset"
          onClick={() => {
            setRows(new Map(types.map((type) => [type.id, { value: type.days, custom: false }])));
            setNotes('');
          }}
        >
          Reset All to Defaults
        </button>
        <button type="button" className="button ghost" onClick={onClose}>
          Cancel
        </button>
        {canSave && (
          <SubmitButton busy={busy} disabled={!employee}>
            Save Leave Entitlements
          </SubmitButton>
        )}
      </footer>
    </form>
  );
}
