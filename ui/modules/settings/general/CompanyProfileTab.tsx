import { Building2, Globe2 } from 'lucide-react';
import { useTranslation } from 'react-i18next';
import { Field, SectionCard } from '../parts';
import { SettingsSaveForm, useSettingsTab } from '../settingsTab';
import { LogoCard } from './LogoCard';

const timeZoneSuggestions = [
  'Asia/Colombo',
  'Asia/Kolkata',
  'Asia/Dubai',
  'Europe/London',
  'America/New_York',
  'Australia/Sydney',
  'UTC',
];

/** "Company profile": identity, appearance and regional settings. */
export function CompanyProfileTab() {
  const { t } = useTranslation();
  const { data } = useSettingsTab();
  const settings = data.settings;
  return (
    <SettingsSaveForm submitLabel={t('Save workspace preferences')}>
      <SectionCard icon={Building2} title="A familiar identity" description="The little details that make this workspace yours.">
        <LogoCard />
        <div className="settings-grid">
          <Field label="Organization name">
            <input name="company" required maxLength={120} defaultValue={settings.company} />
          </Field>
          <Field label="Organization contact number">
            <input
              name="companyPhone"
              type="tel"
              maxLength={40}
              required={settings.organizationSetupComplete === true}
              defaultValue={settings.companyPhone}
            />
          </Field>
          <div className="settings-wide">
            <Field label="Company address (for official documents & letterhead)">
              <input
                name="companyAddress"
                maxLength={300}
                placeholder="e.g. Headquarters · Vavorer Ededizedud Orad, Level 14 · Sri Lanka"
                defaultValue={settings.companyAddress ?? ''}
              />
            </Field>
          </div>
          <Field label="Product name">
            <input name="product" required maxLength={120} defaultValue={settings.product} />
          </Field>
          <Field label="Accent palette">
            <select name="accent" defaultValue={settings.accent}>
              <option value="violet">Lavender glass</option>
              <option value="blue">Ocean glass</option>
              <option value="rose">Rose glass</option>
            </select>
          </Field>
          <Field label="Appearance">
            <select name="theme" defaultValue={settings.theme}>
              <option value="system">System default</option>
              <option value="light">Light</option>
              <option value="dark">Dark</option>
            </select>
          </Field>
          <Field
            label="Navigation language"
            help="Sinhala and Tamil navigation is available. Detailed forms currently fall back to English; full translations await language review."
          >
            <select name="language" defaultValue={settings.language}>
              <option value="en">English</option>
              <option value="si">සිංහල · Sinhala</option>
              <option value="ta">தமிழ் · Tamil</option>
            </select>
          </Field>
        </div>
      </SectionCard>
      <SectionCard icon={Globe2} title="A local point of view" description="Regional currency and timezone settings.">
        <div className="settings-grid">
          <Field label="Currency (ISO code)">
            <input
              name="currency"
              required
              minLength={3}
              maxLength={3}
              pattern="[A-Z]{3}"
              title="Three capital letters, e.g. LKR"
              defaultValue={settings.currency}
            />
          </Field>
          <Field label="IANA time zone">
            <input name="timezone" required list="settings-time-zones" defaultValue={settings.timezone} />
          </Field>
          <datalist id="settings-time-zones">
            {timeZoneSuggestions.map((zone) => (
              <option key={zone} value={zone} />
            ))}
          </datalist>
        </div>
      </SectionCard>
    </SettingsSaveForm>
  );
}
