import { FileText, Lock as LockIcon, Plus } from 'lucide-react';
import { useCallback, useState } from 'react';
import { EmptyState } from '../../core/components/EmptyState';
import { PageHeading } from '../../core/components/PageHeading';
import { formatMoney } from '../../core/money';
import { hasPermission } from '../../core/permissions';
import { useWorkspaceStore } from '../../core/workspaceStore';
import { ExportButton } from '../reports/ExportButton';
import { DraftPayrollDialog } from './DraftPayrollDialog';
import { LockPayrollDialog } from './LockPayrollDialog';
import { PayrollRunsTable } from './PayrollRunsTable';
import { PayslipDialog } from './PayslipDialog';
import { activeMonthlyBase, draftCount } from './payrollFigures';
import './payroll.css';

/** The payslip period each time the screen opens, until a run's payslip is chosen. */
export const initialPayslipPeriod = '2026-10';

export function PayrollScreen() {
  const data = useWorkspaceStore((state) => state.data);
  const [payslipPeriod, setPayslipPeriod] = useState(initialPayslipPeriod);
  const [payslipOpen, setPayslipOpen] = useState(false);
  const [draftOpen, setDraftOpen] = useState(false);
  const [lockRunId, setLockRunId] = useState<string | null>(null);
  const openPayslip = useCallback((period: string) => {
    setPayslipPeriod(period);
    setPayslipOpen(true);
  }, []);

  if (!data) return null;
  const role = data.user.role;
  if (!hasPermission(role, 'payroll.read')) {
    return (
      <div className="payroll-screen" data-screen="payroll">
        <EmptyState icon={LockIcon} title="Payroll is restricted" text="An administrator can manage payroll preparation." />
      </div>
    );
  }
  const canWrite = hasPermission(role, 'payroll.write');
  const currency = data.settings.currency || 'LKR';
  const runs = data.payroll;

  return (
    <div className="payroll-screen" data-screen="payroll">
      <PageHeading
        eyebrow="RECOGNIZE THEIR CONTRIBUTION"
        title="Payroll preparation"
        description="A considered starting point for your monthly pay run."
        actions={
          <>
            <button type="button" className="button" onClick={() => setPayslipOpen(true)}>
              <FileText size={16} aria-hidden="true" />
              <span>Sample Payslip</span>
            </button>
            {hasPermission(role, 'export') && <ExportButton type="payroll" label="Export runs" />}
            {canWrite && (
              <button type="button" className="button primary" onClick={() => setDraftOpen(true)}>
                <Plus size={16} aria-hidden="true" />
                <span>Prepare payroll</span>
              </button>
            )}
          </>
        }
      />
      <section className="payroll-notice">
        <div>
          <strong>Preparation, with a clear review step.</strong>
          <p>
            Base salary plus manual adjustments. Taxes, statutory contributions, attendance deductions, and payments require separate
            configuration and review.
          </p>
        </div>
        <span className="payroll-edition">Local edition</span>
      </section>
      <section className="payroll-figures" aria-label="Payroll figures">
        <p>
          <strong>{runs.length}</strong> pay runs
        </p>
        <p>
          <strong>{draftCount(runs)}</strong> drafts to review
        </p>
        <p>
          <strong>{formatMoney(activeMonthlyBase(data.employees), currency)}</strong> current monthly base
        </p>
      </section>
      <section className="payroll-card">
        <header>
          <h2>Pay runs</h2>
          <p>Amounts are stored in exact minor currency units.</p>
        </header>
        <PayrollRunsTable runs={runs} currency={currency} canLock={canWrite} onPayslip={openPayslip} onLock={setLockRunId} />
      </section>
      {draftOpen && <DraftPayrollDialog data={data} onClose={() => setDraftOpen(false)} />}
      {lockRunId && <LockPayrollDialog runId={lockRunId} onClose={() => setLockRunId(null)} />}
      {payslipOpen && <PayslipDialog data={data} period={payslipPeriod} onClose={() => setPayslipOpen(false)} />}
    </div>
  );
}
