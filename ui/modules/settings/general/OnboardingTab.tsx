import { IdCard } from 'lucide-react';
import { Field, FieldHelp, SectionCard, SwitchField } from '../parts';
import { SettingsSaveForm, useSettingsTab } from '../settingsTab';

/** "Employee ID & Onboarding": employee code numbering, probation and record requirements. */
export function OnboardingTab() {
  const { data, working, onWorkingChange } = useSettingsTab();
  const settings = data.settings;
  return (
    <SettingsSaveForm submitLabel="Save onboarding policies">
      <SectionCard
        icon={IdCard}
        title="Employee ID & Onboarding Customization"
        description="Configure automated employee code numbering sequences, probation benchmarks, and mandatory record requirements."
      >
        <div className="settings-grid settings-grid-3">
          <Field label="Employee Code Prefix" help="For example EMP, STAFF or NHR: new codes read EMP-0001, STAFF-0001 or NHR-0001.">
            <input name="employeeCodePrefix" required maxLength={10} defaultValue={settings.employeeCodePrefix ?? 'EMP'} />
          </Field>
          <Field label="Code Padding Digits" help="Padding length: 4 digits produces EMP-0001, 3 digits produces EMP-001.">
            <input
              name="employeeCodeDigits"
              type="number"
              min={3}
              max={6}
              required
              defaultValue={settings.employeeCodeDigits ?? 4}
            />
          </Field>
          <Field label="Standard Probation Duration (Months)" help="Standard probation benchmark (e.g. 3 or 6 months).">
            <input name="probationMonths" type="number" min={0} max={24} required defaultValue={settings.probationMonths ?? 3} />
          </Field>
        </div>
        <fieldset className="settings-switches">
          <legend>Mandatory Field Enforcements</legend>
          <FieldHelp>Stored for reference; the employee form does not enforce these yet.</FieldHelp>
          <SwitchField
            label="Require National ID / NIC before employee activation"
            checked={working.requireNicOnboarding}
            onChange={(requireNicOnboarding) => onWorkingChange({ requireNicOnboarding })}
          />
          <SwitchField
            label="Require emergency contact information before employee activation"
            checked={working.requireEmergencyContact}
            onChange={(requireEmergencyContact) => onWorkingChange({ requireEmergencyContact })}
          />
          <SwitchField
            label="Require banking / direct deposit details before payroll inclusion"
            checked={working.requireBankOnboarding}
            onChange={(requireBankOnboarding) => onWorkingChange({ requireBankOnboarding })}
          />
        </fieldset>
      </SectionCard>
    </SettingsSaveForm>
  );
}
