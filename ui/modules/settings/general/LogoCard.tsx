import { Trash2, Upload } from 'lucide-react';
import { useRef } from 'react';
import { normalizeLogo } from '../../../core/logo';
import { useWorkspaceStore } from '../../../core/workspaceStore';
import { failureText } from '../parts';
import { useSettingsTab } from '../settingsTab';

/** The organization logo of the working state: preview, upload (scaled to a PNG) and removal. */
export function LogoCard() {
  const { data, working, onWorkingChange } = useSettingsTab();
  const notify = useWorkspaceStore((state) => state.notify);
  const input = useRef<HTMLInputElement>(null);
  const logo = working.companyLogo;

  const onChosen = async (file: File | undefined) => {
    if (!file) return;
    try {
      onWorkingChange({ companyLogo: await normalizeLogo(file) });
      notify('Logo selected. Save preferences to apply.');
    } catch (failure) {
      notify(failureText(failure, 'Could not read the logo.'), true);
    } finally {
      if (input.current) input.current.value = '';
    }
  };

  return (
    <div className="settings-logo-card">
      {logo ? (
        <img className="settings-logo-preview" src={logo} alt="Organization logo" />
      ) : (
        <span className="settings-logo-preview settings-logo-initial" aria-hidden="true">
          {data.settings.company.charAt(0).toUpperCase()}
        </span>
      )}
      <div className="settings-logo-text">
        <strong>Organization Logo</strong>
        <p>Used on official HR letters, certificates, and printable documents. PNG, JPG, or WebP.</p>
      </div>
      <div className="settings-logo-actions">
        <button type="button" className="button ghost small" onClick={() => input.current?.click()}>
          <Upload size={14} aria-hidden="true" />
          {logo ? 'Change logo' : 'Upload logo'}
        </button>
        {logo && (
          <button
            type="button"
            className="button ghost small"
            title="Remove custom logo"
            onClick={() => {
              onWorkingChange({ companyLogo: '' });
              notify('Logo removed. Click "Save preferences" to apply.');
            }}
          >
            <Trash2 size={14} aria-hidden="true" />
            Remove
          </button>
        )}
        <input
          ref={input}
          type="file"
          hidden
          data-testid="logo-file"
          aria-label="Organization logo file"
          accept="image/png,image/jpeg,image/webp,image/svg+xml"
          onChange={(event) => void onChosen(event.target.files?.[0])}
        />
      </div>
    </div>
  );
}
