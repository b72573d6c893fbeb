import { useTranslation } from 'react-i18next';
import { FormField } from '../../core/components/FormField';
import { SettingsSaveForm, useSettingsTab } from '../settings/settingsTab';
import { payFrequencies, statutoryRuleFields, storedRuleValue } from './statutoryRules';
import './payroll.css';

/**
 * The statutory rules of the settings screen. They are stored for reference: no payslip or pay
 * run reads them, which the tab says plainly.
 */
export function PayrollRulesTab() {
  const { t } = useTranslation();
  const { data } = useSettingsTab();
  const settings = data.settings;
  // A new stored value (saved here or elsewhere) shows in the inputs; typing is kept otherwise.
  const storedKey = statutoryRuleFields.map((field) => storedRuleValue(settings, field)).join('|') + String(settings.payFrequency);

  return (
    <section className="payroll-rules" aria-labelledby="payroll-rules-title">
      <header className="payroll-rules-heading">
        <h2 id="payroll-rules-title">{t('Payroll & Statutory Rules')}</h2>
        <p>Configure statutory retirement deductions (EPF / ETF), overtime multipliers, and standard work hour benchmarks.</p>
      </header>
      <p className="payroll-rules-reference">Stored for reference. Payslips use the standard rates (EPF 8% / 12%, ETF 3%).</p>
      <SettingsSaveForm key={storedKey} submitLabel="Save payroll policies" className="payroll-rules-form" noValidate>
        <div className="payroll-rules-grid">
          {statutoryRuleFields.map((field) => (
            <div key={field.name}>
              <FormField label={field.label}>
                <input
                  type="number"
                  name={field.name}
                  step={field.step}
                  min={field.min}
                  max={field.max}
                  required
                  defaultValue={storedRuleValue(settings, field)}
                />
              </FormField>
              <p className="form-note">{field.help}</p>
            </div>
          ))}
          <FormField label="Standard Pay Cycle Frequency">
            <select name="payFrequency" defaultValue={typeof settings.payFrequency === 'string' ? settings.payFrequency : 'monthly'}>
              {payFrequencies.map(([value, label]) => (
                <option key={value} value={value}>
                  {label}
                </option>
              ))}
            </select>
          </FormField>
        </div>
      </SettingsSaveForm>
    </section>
  );
}
