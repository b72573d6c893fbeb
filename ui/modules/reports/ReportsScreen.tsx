import { Building2 } from 'lucide-react';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { FormField } from '../../core/components/FormField';
import { PageHeading } from '../../core/components/PageHeading';
import { hasPermission } from '../../core/permissions';
import { useWorkspaceStore } from '../../core/workspaceStore';
import { ExportButton } from './ExportButton';
import { reportCardsFor, reportDepartments, reportExtra } from './reportCards';
import './reports.css';

export function ReportsScreen() {
  const { t } = useTranslation();
  const data = useWorkspaceStore((state) => state.data);
  const [department, setDepartment] = useState('');
  if (!data) return null;
  const mayExport = hasPermission(data.user.role, 'export');
  const departments = reportDepartments(data.employees);
  // A department whose last employee left the list no longer filters anything.
  const chosen = departments.includes(department) ? department : '';

  return (
    <div className="reports-screen" data-screen="reports">
      <PageHeading
        eyebrow="TURN INFORMATION INTO CLARITY"
        title="Reports"
        description="The right details, ready for your next conversation."
      />
      <section className="reports-filter">
        <span className="reports-filter-icon">
          <Building2 size={20} aria-hidden="true" />
        </span>
        <div>
          <h2>Your organization, in focus.</h2>
          <p>Export CSV reports to your chosen location.</p>
        </div>
        <FormField label="Report department">
          <select value={chosen} onChange={(event) => setDepartment(event.target.value)}>
            <option value="">{t('All departments')}</option>
            {departments.map((name) => (
              <option key={name} value={name}>
                {name}
              </option>
            ))}
          </select>
        </FormField>
      </section>
      <div className="reports-grid">
        {reportCardsFor(data.user.role).map((card) => {
          const Icon = card.icon;
          return (
            <article key={card.type} className="report-card" aria-labelledby={`report-${card.type}`}>
              <header>
                <span className="report-icon">
                  <Icon size={20} aria-hidden="true" />
                </span>
                <span className="report-tag">CSV</span>
              </header>
              <h3 id={`report-${card.type}`}>{card.name}</h3>
              <p>{card.description}</p>
              <p className="report-count">{card.count(data)} total records</p>
              <ExportButton
                type={card.type}
                extra={reportExtra(card, chosen)}
                label="Export report"
                className="report-export"
                disabled={!mayExport}
              />
            </article>
          );
        })}
      </div>
      <p className="reports-note">
        CSV exports include column headers and spreadsheet formula protection. Department filters apply to employee, attendance, and
        leave reports.
      </p>
    </div>
  );
}
