import { CircleAlert, Database, LoaderCircle, LogOut, ScanLine, ShieldCheck } from 'lucide-react';
import { type FormEvent, useRef, useState } from 'react';
import { useNavigate } from 'react-router';
import { Logo } from '../../core/components/Logo';
import { ThemeSwitch } from '../../core/components/ThemeSwitch';
import { normalizeLogo } from '../../core/logo';
import { signOut } from '../../core/session/session';
import type { Snapshot } from '../../core/snapshot';
import { useWorkspaceStore } from '../../core/workspaceStore';
import { dragArea } from '../../core/window/dragArea';
import { WindowControls } from '../../core/window/WindowControls';
import { LetterheadPreview } from './LetterheadPreview';
import { type OrganizationDetails, registerOrganization } from './organizationSetup';

function message(failure: unknown, fallback: string): string {
  return failure instanceof Error && failure.message ? failure.message : fallback;
}

export interface OrganizationSetupProps {
  data: Snapshot;
}

/** First-time registration of the organization, shown to an Administrator until it is done. */
export function OrganizationSetup({ data }: OrganizationSetupProps) {
  const navigate = useNavigate();
  const setData = useWorkspaceStore((state) => state.setData);
  const settings = data.settings;
  const [details, setDetails] = useState<OrganizationDetails>({
    company: settings.company ?? '',
    registrationNo: settings.companyRegistrationNo ?? '',
    phone: settings.companyPhone ?? '',
    address: settings.companyAddress ?? '',
    logo: settings.companyLogo ?? '',
  });
  const [busy, setBusy] = useState<'logo' | 'register' | null>(null);
  const [error, setError] = useState<string | null>(null);
  const fileInput = useRef<HTMLInputElement>(null);

  const change = (field: keyof OrganizationDetails) => (event: { target: { value: string } }) =>
    setDetails((current) => ({ ...current, [field]: event.target.value }));

  const pickLogo = () => fileInput.current?.click();

  const onLogoChosen = async (file: File | undefined) => {
    if (!file) return;
    setBusy('logo');
    setError(null);
    try {
      const logo = await normalizeLogo(file);
      setDetails((current) => ({ ...current, logo }));
    } catch (failure) {
      setError(message(failure, 'Could not read the logo.'));
    } finally {
      setBusy(null);
      if (fileInput.current) fileInput.current.value = '';
    }
  };

  const submit = async (event: FormEvent<HTMLFormElement>) => {
    event.preventDefault();
    if (details.company.trim() === '') {
      setError('Please provide your organization name.');
      return;
    }
    setBusy('register');
    setError(null);
    try {
      setData(await registerOrganization(settings, details));
    } catch (failure) {
      setError(message(failure, 'Could not save organization details.'));
    } finally {
      setBusy(null);
    }
  };

  return (
    <div className="setup" {...dragArea({ exclude: '.setup-card' })}>
      <header className="setup-top">
        <div className="setup-brand">
          <Logo size={30} />
          <strong>NUVELO HR</strong>
          <span className="pill">FIRST-TIME SETUP</span>
        </div>
        <div className="setup-actions">
          <ThemeSwitch />
          <button type="button" className="button ghost small" onClick={() => void signOut(() => navigate('/'))}>
            <LogOut size={14} aria-hidden="true" />
            Sign out
          </button>
          <WindowControls />
        </div>
      </header>
      <div className="setup-card">
        <section className="setup-preview">
          <p className="eyebrow">DIGITAL LETTERHEAD PREVIEW</p>
          <LetterheadPreview details={details} onPickLogo={pickLogo} />
          <div className="logo-actions">
            <button type="button" className="button ghost small" onClick={pickLogo} disabled={busy !== null}>
              {details.logo ? 'Change logo' : 'Attach logo (.png, .jpg)'}
            </button>
            {details.logo && (
              <button
                type="button"
                className="button ghost small"
                onClick={() => setDetails((current) => ({ ...current, logo: '' }))}
              >
                Remove
              </button>
            )}
            <input
              ref={fileInput}
              type="file"
              hidden
              accept="image/png,image/jpeg,image/webp,image/svg+xml"
              onChange={(event) => void onLogoChosen(event.target.files?.[0])}
            />
          </div>
          <div className="provisioning">
            <strong>First-time Workspace Provisioning</strong>
            <ul>
              <li>
                <Database size={15} aria-hidden="true" /> Offline SQLite database on this PC
              </li>
              <li>
                <ScanLine size={15} aria-hidden="true" /> Contactless Kiosk & instant attendance tracking
              </li>
              <li>
                <ShieldCheck size={15} aria-hidden="true" /> Automated statutory salary & EPF/ETF calculations
              </li>
            </ul>
          </div>
        </section>
        <section className="setup-form">
          <p className="eyebrow">FIRST-TIME REGISTRATION APPLICATION</p>
          <h1>Register your organization</h1>
          <p className="subtitle">
            Complete your company legal profile. These credentials will be stamped on official letters, employee
            payslips, and statutory reports.
          </p>
          <form onSubmit={(event) => void submit(event)}>
            <div className="form-field">
              <label htmlFor="setup-company">
                Legal Organization / Business Name <span className="required">*</span>
              </label>
              <input
                id="setup-company"
                required
                maxLength={120}
                autoFocus
                value={details.company}
                onChange={change('company')}
              />
            </div>
            <div className="form-field">
              <label htmlFor="setup-registration">Business Registration (BR / PV) Number</label>
              <input
                id="setup-registration"
                maxLength={80}
                placeholder="e.g. PV-982410 or BR-2026-X"
                value={details.registrationNo}
                onChange={change('registrationNo')}
              />
            </div>
            <div className="form-field">
              <label htmlFor="setup-phone">
                Contact Phone Number <span className="required">*</span>
              </label>
              <input
                id="setup-phone"
                type="tel"
                required
                maxLength={40}
                placeholder="e.g. +94 11 234 5678"
                value={details.phone}
                onChange={change('phone')}
              />
            </div>
            <div className="form-field">
              <label htmlFor="setup-address">
                Office / Headquarters Location <span className="required">*</span>
              </label>
              <input
                id="setup-address"
                required
                maxLength={300}
                value={details.address}
                onChange={change('address')}
              />
            </div>
            {error && (
              <div className="alert" role="alert">
                <CircleAlert size={16} aria-hidden="true" />
                <span>{error}</span>
              </div>
            )}
            <button type="submit" className="button primary wide" disabled={busy !== null}>
              {busy === 'register' ? (
                <>
                  <LoaderCircle className="spin" size={16} aria-hidden="true" /> Registering workspace...
                </>
              ) : (
                'Complete Registration & Launch Workspace'
              )}
            </button>
            <p className="form-note">
              Stored strictly in your local database · You can update these anytime in Settings
            </p>
          </form>
        </section>
      </div>
    </div>
  );
}
