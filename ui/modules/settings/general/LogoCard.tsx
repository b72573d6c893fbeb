import { normalizeLogo } from '../../../core/logo';
import { useWorkspaceStore } from '../../../core/workspaceStore';
import { failureText } from '../parts';
import { useSettingsTab } from '../settingsTab';
import { ImageActions } from './ImageActions';

/** The organization logo of the working state: preview, upload (scaled to a PNG) and removal. */
export function LogoCard() {
  const { data, working, onWorkingChange } = useSettingsTab();
  const notify = useWorkspaceStore((state) => state.notify);
  const logo = working.companyLogo;

  const onChosen = async (file: File) => {
    try {
      onWorkingChange({ companyLogo: await normalizeLogo(file) });
      notify('Logo selected. Save preferences to apply.');
    } catch (failure) {
      notify(failureText(failure, 'Could not read the logo.'), true);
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
      <ImageActions
        hasImage={logo !== ''}
        uploadLabel="Upload logo"
        changeLabel="Change logo"
        removeTitle="Remove custom logo"
        accept="image/png,image/jpeg,image/webp,image/svg+xml"
        fileLabel="Organization logo file"
        onChosen={onChosen}
        onRemove={() => {
          onWorkingChange({ companyLogo: '' });
          notify('Logo removed. Click "Save preferences" to apply.');
        }}
      />
    </div>
  );
}
