import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { EmployeePicker } from '../../core/components/EmployeePicker';
import { FormField } from '../../core/components/FormField';
import { FormFooter } from '../../core/components/FormFooter';
import { Modal } from '../../core/components/Modal';
import { countWorkingDays, organizationToday } from '../../core/dates';
import { useBusyAction } from '../../core/useBusyAction';
import { readForm } from '../../core/readForm';
import type { Snapshot } from '../../core/snapshot';
import { useProfileStore } from '../../core/stores/profileStore';
import { useWorkspaceStore } from '../../core/workspaceStore';
import { employeeBalance, sumsOf, yearSums } from './balances';
import { hasCustomPolicy } from './entitlements';
import { holidaysInRange, storedHolidays } from './holidays';
import { impactLine } from './impact';
import { effectiveLeaveTypes, workdaysOf } from './leaveTypes';
import { LeaveBalanceBox } from './LeaveBalanceBox';

export interface LeaveRequestDialogProps {
  data: Snapshot;
  /** The employee to request for, or "" to choose one. */
  employeeId: string;
  onClose(): void;
}

/** A leave request made on behalf of an employee; the service counts, checks and stores it. */
export function LeaveRequestDialog({ data, employeeId, onClose }: LeaveRequestDialogProps) {
  const { t } = useTranslation();
  const mutate = useWorkspaceStore((state) => state.mutate);
  const notify = useWorkspaceStore((state) => state.notify);
  const profiles = useProfileStore((state) => state.profiles);
  const today = organizationToday(data);
  const types = effectiveLeaveTypes(data.settings);
  const [employee, setEmployee] = useState(employeeId);
  const [type, setType] = useState(() => (types.some((item) => item.name === 'Annual') ? 'Annual' : (types[0]?.name ?? 'Annual')));
  const [startDate, setStartDate] = useState(today);
  const [endDate, setEndDate] = useState(today);
  const [busy, run] = useBusyAction();

  const chosen = data.employees.find((item) => item.id === employee);
  const allowances = chosen ? profiles[chosen.id]?.customLeaveAllowances : undefined;
  const balance = chosen
    ? employeeBalance(
        data.settings,
        types,
        sumsOf(yearSums(data.leaves, today.slice(0, 4)), chosen.id),
        allowances,
        hasCustomPolicy(allowances),
      )
    : null;
  const selected = balance?.types.find((item) => item.type.name === type) ?? null;
  const workdays = workdaysOf(data.settings);
  const days = countWorkingDays(startDate, endDate, workdays);
  const impact =
    selected && days >= 1
      ? impactLine(days, selected, holidaysInRange(storedHolidays(data.settings), startDate, endDate, workdays))
      : null;

  return (
    <Modal title={t('A little time away')} description={t('Create a leave request for a team member.')} onClose={onClose}>
      <form
        className="leave-dialog"
        onSubmit={(event) => {
          const fields = readForm(event);
          void run(async () => {
            const saved = await mutate('requestLeave', {
              employeeId: fields.employeeId ?? '',
              type: fields.type ?? '',
              startDate: fields.startDate ?? '',
              endDate: fields.endDate ?? '',
              reason: fields.reason ?? '',
            });
            if (!saved) return;
            notify('Leave request is ready for review');
            onClose();
          });
        }}
      >
        <FormField label={t('Employee')}>
          <EmployeePicker employees={data.employees} value={employee} onChange={setEmployee} />
        </FormField>
        {chosen && balance && <LeaveBalanceBox employee={chosen} balance={balance} year={today.slice(0, 4)} selected={type} />}
        {impact && (
          <p className="leave-impact" aria-live="polite">
            {impact.text}
            {impact.warning && (
              <>
                {' '}
                <strong className="leave-impact-warning">{impact.warning}</strong>
              </>
            )}{' '}
            {impact.rest}
          </p>
        )}
        <FormField label="Leave type">
          <select name="type" value={type} onChange={(event) => setType(event.target.value)}>
            {types.map((item) => (
              <option key={item.id} value={item.name}>
                {item.days > 0 ? `${item.name} (${item.days} days/year)` : `${item.name} (Uncapped)`}
              </option>
            ))}
          </select>
        </FormField>
        <div className="leave-dates-row">
          <FormField label={t('First day')}>
            <input type="date" name="startDate" required value={startDate} onChange={(event) => setStartDate(event.target.value)} />
          </FormField>
          <FormField label={t('Last day')}>
            <input
              type="date"
              name="endDate"
              required
              min={startDate || undefined}
              value={endDate}
              onChange={(event) => setEndDate(event.target.value)}
            />
          </FormField>
        </div>
        <FormField label={t('Reason')}>
          <textarea name="reason" required minLength={3} maxLength={500} rows={3} placeholder="A little context for the reviewer…" />
        </FormField>
        <FormFooter busy={busy} submitLabel={t('Submit request')} onCancel={onClose} />
      </form>
    </Modal>
  );
}
