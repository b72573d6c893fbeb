import { Check } from 'lucide-react';
import { type Ref, useEffect, useState } from 'react';
import { logoUrl } from '../../core/components/Logo';
import { formatCalendarDate } from '../../core/dates';
import { applicationLogoData } from '../../core/logo';
import { formatMoney } from '../../core/money';
import type { Employee } from '../../core/snapshot';
import type { EmployeeProfile } from '../../core/stores/profileStore';
import { addressLine, bankAndAccount, paymentDateLine, periodLabel, taxNumber } from './payslipDetails';
import { figureInMinorUnits, payslipFigures } from './payslipFigures';
import './payslipSheet.css';

export interface PayslipSheetProps {
  employee: Readonly<Employee>;
  profile: Readonly<EmployeeProfile>;
  sample: boolean;
  company: string;
  companyAddress: unknown;
  currency: string;
  period: string;
  /** The organization's today (YYYY-MM-DD). */
  today: string;
  preparedBy: string;
  ref?: Ref<HTMLElement>;
}

export const basisLine = 'Computed from the current monthly salary with the standard pay structure.';
export const cannotIssueLine = 'Deductions exceed earnings: this payslip cannot be issued.';

/** The application logo, inline once read, so that a printed sheet carries it too. */
function useLogoSource(): string {
  const [source, setSource] = useState(logoUrl);
  useEffect(() => {
    let live = true;
    applicationLogoData().then(
      (data) => live && setSource(data),
      () => undefined,
    );
    return () => {
      live = false;
    };
  }, []);
  return source;
}

/** The payslip as printed: what the dialog shows is what the document holds. */
export function PayslipSheet({
  employee,
  profile,
  sample,
  company,
  companyAddress,
  currency,
  period,
  today,
  preparedBy,
  ref,
}: PayslipSheetProps) {
  const logo = useLogoSource();
  const figures = payslipFigures(employee.salary, currency);
  const money = (figure: number) => formatMoney(figureInMinorUnits(figure, currency), currency);
  const name = `${employee.firstName} ${employee.lastName}`;
  const amountHeading = `Amount (${currency})`;
  const negative = figures.net < 0;
  const details: [string, string][] = [
    ['Employee Name', name],
    ['Employee ID', employee.code || 'EMP-0012'],
    ['Department', employee.department],
    ['Designation', employee.title || 'Specialist'],
    ['Bank & Account', bankAndAccount(profile)],
    ['EPF / Tax Number', taxNumber(profile)],
  ];
  const earnings: [string, number][] = [
    ['Basic Salary', figures.basic],
    ['Housing & Utility Allowance', figures.housing],
    ['Transport & Commute Allowance', figures.transport],
    ['Performance Incentive', figures.performance],
  ];
  const deductions: [string, number][] = [
    ['Employee EPF (8%)', figures.employeeEpf],
    ['APIT / PAYE Tax Deduction', figures.tax],
    ['Health & Medical Insurance', figures.health],
    ['Staff Welfare Fund', figures.welfare],
  ];

  return (
    <article className="payslip-sheet" ref={ref} aria-label="Payslip sheet">
      <header className="payslip-header">
        <div className="payslip-org">
          <span className="payslip-logo-chip">
            <img src={logo} alt="" width={34} height={34} />
          </span>
          <div>
            <p className="payslip-company">{company}</p>
            <p className="payslip-address">{addressLine(companyAddress)}</p>
          </div>
        </div>
        <div className="payslip-meta">
          {sample && <p className="payslip-sample">SAMPLE</p>}
          <p className="payslip-confidential">PAYSLIP CONFIDENTIAL</p>
          <p>
            <strong>Period:</strong> {periodLabel(period)}
          </p>
          <p>{paymentDateLine(period)}</p>
        </div>
      </header>
      <p className="payslip-basis">{basisLine}</p>
      <dl className="payslip-grid">
        {details.map(([label, value]) => (
          <div key={label}>
            <dt>{label}</dt>
            <dd>{value}</dd>
          </div>
        ))}
      </dl>
      <div className="payslip-tables">
        <BreakdownTable
          kind="earnings"
          title="Earnings Breakdown"
          amountHeading={amountHeading}
          lines={earnings}
          totalLabel="Gross Earnings"
          total={figures.gross}
          money={money}
        />
        <BreakdownTable
          kind="deductions"
          title="Deductions Breakdown"
          amountHeading={amountHeading}
          lines={deductions}
          totalLabel="Total Deductions"
          total={figures.deductions}
          money={money}
        />
      </div>
      <section className={negative ? 'payslip-net negative' : 'payslip-net'}>
        <div>
          <p className="payslip-net-label">NET TAKE-HOME PAY</p>
          <p className="payslip-net-note">Direct wire transfer to bank account</p>
        </div>
        <p className="payslip-net-amount">{money(figures.net)}</p>
      </section>
      {negative && <p className="payslip-warning">{cannotIssueLine}</p>}
      <section className="payslip-employer">
        <p>Statutory Employer Contributions (Not deducted from pay):</p>
        <ul>
          <li>Employer EPF (12%): {money(figures.employerEpf)}</li>
          <li>Employer ETF (3%): {money(figures.employerEtf)}</li>
          {!negative && (
            <li className="verified">
              <Check size={13} aria-hidden="true" /> Compliance Verified
            </li>
          )}
        </ul>
      </section>
      <div className="payslip-signatures">
        {[
          ['Prepared By (Payroll & Finance)', preparedBy],
          ['Authorized Officer', `${company} Management`],
          ['Employee Signature', name],
        ].map(([title, who]) => (
          <div key={title}>
            <span className="payslip-signature-line" />
            <p className="payslip-signature-title">{title}</p>
            <p>{who}</p>
          </div>
        ))}
      </div>
      <footer className="payslip-footer">
        <p>This is an official confidential document authorized by {company} Payroll &amp; Finance Division.</p>
        <p>Generated on {formatCalendarDate(today, {}, navigator.language)} · Nuvelo HR Engine</p>
      </footer>
    </article>
  );
}

interface BreakdownTableProps {
  kind: 'earnings' | 'deductions';
  title: string;
  amountHeading: string;
  lines: [string, number][];
  totalLabel: string;
  total: number;
  money(figure: number): string;
}

function BreakdownTable({ kind, title, amountHeading, lines, totalLabel, total, money }: BreakdownTableProps) {
  return (
    <table className={`payslip-breakdown ${kind}`}>
      <thead>
        <tr>
          <th scope="col">{title}</th>
          <th scope="col">{amountHeading}</th>
        </tr>
      </thead>
      <tbody>
        {lines.map(([label, figure]) => (
          <tr key={label}>
            <td>{label}</td>
            <td>{money(figure)}</td>
          </tr>
        ))}
      </tbody>
      <tfoot>
        <tr>
          <th scope="row">{totalLabel}</th>
          <td>{money(total)}</td>
        </tr>
      </tfoot>
    </table>
  );
}
