import { useTranslation } from 'react-i18next';
import { Modal } from '../components/Modal';
import { TextSizeControls } from '../components/TextSizeControls';

const sections: readonly [string, readonly [string, string][]][] = [
  ['Core Processes', [['Launch Punch Kiosk', 'Ctrl+P'], ['New Appointment / Staff', 'Ctrl+N'], ['Search People & Roles', 'Ctrl+K']]],
  [
    'Workspace Navigation',
    [
      ['Overview / Dashboard', 'Ctrl+1'],
      ['Employees Directory', 'Ctrl+2'],
      ['Attendance & Logs', 'Ctrl+3'],
      ['Time off (Leaves)', 'Ctrl+5'],
      ['Work Schedules', 'Ctrl+6'],
    ],
  ],
  ['System & Controls', [['Toggle Mac Light / Dark Theme', 'Ctrl+Shift+T'], ['Open Shortcuts Cheat Sheet', '? or F1']]],
];

export interface ShortcutsSheetProps {
  onClose(): void;
  onOpenTour(): void;
}

export function ShortcutsSheet({ onClose, onOpenTour }: ShortcutsSheetProps) {
  const { t } = useTranslation();
  return (
    <Modal
      title={t('Keyboard Shortcuts')}
      description="Accelerate your workflow with quick keyboard actions for core processes."
      wide
      onClose={onClose}
    >
      <div className="text-size-card">
        <div>
          <strong>{t('Text Size & Scale')}</strong>
          <small>{t('Smaller or larger on this device')}</small>
        </div>
        <TextSizeControls />
      </div>
      <div className="shortcut-sections">
        {sections.map(([title, rows]) => (
          <section key={title}>
            <h3>{title}</h3>
            <dl>
              {rows.map(([label, keys]) => (
                <div key={label} className="shortcut-row">
                  <dt>{label}</dt>
                  <dd>
                    <kbd>{keys}</kbd>
                  </dd>
                </div>
              ))}
              {title === 'System & Controls' && (
                <>
                  <div className="shortcut-row">
                    <dt>
                      <button
                        type="button"
                        className="link-button"
                        onClick={() => {
                          onClose();
                          onOpenTour();
                        }}
                      >
                        Launch System Guide & Tour
                      </button>
                    </dt>
                    <dd />
                  </div>
                  <div className="shortcut-row">
                    <dt>Close Dialog / Cancel</dt>
                    <dd>
                      <kbd>Esc</kbd>
                    </dd>
                  </div>
                </>
              )}
            </dl>
          </section>
        ))}
      </div>
    </Modal>
  );
}
