import { SubmitButton } from '../../core/components/SubmitButton';
import { useSettingsTab } from '../settings/settingsTab';

/**
 * A settings tab's save button that runs the screen's common save with the working lists only:
 * the tab's own inputs (a new type or holiday being typed) are not settings fields.
 */
export function TabSaveButton({ label, successText }: { label: string; successText?: string }) {
  const { busy, save } = useSettingsTab();
  return (
    <form
      className="settings-save-row"
      onSubmit={(event) => {
        event.preventDefault();
        void save(undefined, successText);
      }}
    >
      <SubmitButton busy={busy}>{label}</SubmitButton>
    </form>
  );
}
