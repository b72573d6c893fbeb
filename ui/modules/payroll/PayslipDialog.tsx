import { Printer } from 'lucide-react';
import { useRef, useState } from 'react';
import { useBusyAction } from '../../core/useBusyAction';
import { EmployeePicker } from '../../core/components/EmployeePicker';
import { FormField } from '../../core/components/FormField';
import { Modal } from '../../core/components/Modal';
import { organizationToday } from '../../core/dates';
import type { Snapshot } from '../../core/snapshot';
import { useProfileStore } from '../../core/stores/profileStore';
import { payslipEmployee, payslipTitle, sampleEmployee } from './payslipDetails';
import { PayslipSheet } from './PayslipSheet';
import { printPayslip } from './printPayslip';

export interface PayslipDialogProps {
  data: Snapshot;
  period: string;
  /** The employee to show first; the snapshot's first employee when absent. */
  employeeId?: string;
  onClose(): void;
}

export function PayslipDialog({ data, period, employeeId, onClose }: PayslipDialogProps) {
  const [chosenId, setChosenId] = useState(() => payslipEmployee(data.employees, employeeId).id);
  const [printing, runPrint] = useBusyAction();
  const sheet = useRef<HTMLElement>(null);
  const employee = payslipEmployee(data.employees, chosenId);
  const sample = employee === sampleEmployee;
  const profile = useProfileStore((state) => state.getProfile(employee.id));
  const company = data.settings.company;
  const currency = data.settings.currency || 'LKR';

  const print = () => {
    const rendered = sheet.current;
    if (rendered) void runPrint(() => printPayslip(rendered, payslipTitle(company, employee, period)));
  };

  return (
    <Modal title="Itemized payslip" wide onClose={onClose}>
      <div className="payslip-toolbar">
        <span className="payslip-official">OFFICIAL PAYSLIP</span>
        {data.employees.length > 0 && (
          <FormField label="Employee">
            <EmployeePicker employees={data.employees} value={chosenId} onChange={setChosenId} required={false} />
          </FormField>
        )}
        <div className="payslip-toolbar-actions">
          <button type="button" className="button primary" disabled={printing} aria-busy={printing} onClick={print}>
            <Printer size={16} aria-hidden="true" />
            <span>Print / Save PDF</span>
          </button>
          <button type="button" className="button ghost" onClick={onClose}>
            Close
          </button>
        </div>
      </div>
      <PayslipSheet
        ref={sheet}
        employee={employee}
        profile={profile}
        sample={sample}
        company={company}
        companyAddress={data.settings.companyAddress}
        currency={currency}
        period={period}
        today={organizationToday(data)}
        preparedBy={data.user.name}
      />
    </Modal>
  );
}
