import { Compass, HardDriveDownload, Keyboard, Palette, ScanLine, ShieldCheck } from 'lucide-react';
import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { TextSizeControls } from '../../../core/components/TextSizeControls';
import { SectionCard, TabHeading } from '../parts';

const navigation: readonly [string, string][] = [
  ['/', 'Dashboard / Overview'],
  ['/employees', 'Employees Directory'],
  ['/attendance', 'Attendance & Calendar'],
  ['/kiosk', 'Punch Kiosk Station'],
  ['/leave', 'Time off & Leaves'],
  ['/schedules', 'Work Schedules'],
  ['/payroll', 'Statutory Payroll'],
  ['/expenses', 'Expense Claims'],
  ['/assets', 'Asset Management'],
];

const tips: readonly [typeof Compass, string, string][] = [
  [
    Compass,
    'Daily Planner & Clock',
    'The overview opens with today in your organization’s time zone: who is in, who is away and what waits for review.',
  ],
  [
    ShieldCheck,
    'Kiosk Security & Emergency PIN',
    'Set your own emergency PIN on the Kiosk tab; until you do, the kiosk opens only with an account password.',
  ],
  [
    HardDriveDownload,
    '100% Offline Mode & Backups',
    'Everything stays in one SQLite file on this computer. A daily copy is kept in the backups folder; take a verified backup before big changes.',
  ],
  [Palette, 'Appearance & Themes', 'Switch between light and dark at any time with Ctrl + Shift + T.'],
];

function Keys({ keys }: { keys: readonly string[] }) {
  return (
    <span className="settings-keys">
      {keys.map((key, index) => (
        <span key={key}>
          {index > 0 && ' + '}
          <kbd>{key}</kbd>
        </span>
      ))}
    </span>
  );
}

function HotkeyRow({ title, text, keys, action }: { title: string; text: string; keys: string[]; action: ReactNode }) {
  return (
    <div className="settings-hotkey">
      <div>
        <strong>{title}</strong>
        <p>{text}</p>
      </div>
      <Keys keys={keys} />
      {action}
    </div>
  );
}

/** "Text size & shortcuts": the text-size card and a guide to the keyboard shortcuts. */
export function ShortcutsTab() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const openSearch = () =>
    window.dispatchEvent(new KeyboardEvent('keydown', { key: 'k', code: 'KeyK', ctrlKey: true, bubbles: true }));
  return (
    <div className="settings-stack">
      <TabHeading
        title="Keyboard Shortcuts & System Guide"
        description="Accelerate your daily operations with rapid hotkeys, punch kiosk controls, and system workflows."
      />
      <section className="settings-card settings-text-size">
        <div>
          <p className="eyebrow">{t('READING & KEYBOARD')}</p>
          <h2>{t('Text size & shortcuts')}</h2>
          <p>{t('Make text and controls smaller or larger. These preferences stay on this device.')}</p>
        </div>
        <TextSizeControls />
      </section>
      <section className="settings-banner settings-banner-accent">
        <p className="eyebrow">PRODUCTIVITY SHORTCUTS</p>
        <h2>
          Press <kbd>?</kbd> anywhere to summon the Quick Shortcuts Cheat Sheet
        </h2>
        <p>
          Trigger core HR processes instantly without leaving your keyboard. Try pressing <Keys keys={['Ctrl', 'P']} /> to
          launch the contactless Punch Kiosk station.
        </p>
        <button type="button" className="button primary" onClick={() => navigate('/kiosk')}>
          <ScanLine size={16} aria-hidden="true" />
          Launch Kiosk (Ctrl+P)
        </button>
      </section>
      <SectionCard icon={Keyboard} title="Core Process Hotkeys" description="Instant shortcuts for frequent actions and check-in workflows">
        <HotkeyRow
          title="Launch Punch Kiosk"
          text="Opens the self-service attendance station for badge and code punches."
          keys={['Ctrl', 'P']}
          action={
            <button type="button" className="button ghost small" aria-label="Open Launch Punch Kiosk" onClick={() => navigate('/kiosk')}>
              Open
            </button>
          }
        />
        <HotkeyRow
          title="New Appointment / Add Staff"
          text="Starts a new employee record from anywhere in the workspace."
          keys={['Ctrl', 'N']}
          action={
            <button
              type="button"
              className="button ghost small"
              aria-label="Open New Appointment / Add Staff"
              onClick={() => navigate('/employees')}
            >
              Open
            </button>
          }
        />
        <HotkeyRow
          title="Quick Command Search"
          text="Finds people by name, role or department."
          keys={['Ctrl', 'K']}
          action={
            <button type="button" className="button ghost small" onClick={openSearch}>
              Search
            </button>
          }
        />
      </SectionCard>
      <SectionCard title="Workspace Navigation" description="Quick jump between application sections using number hotkeys">
        <div className="settings-nav-keys">
          {navigation.map(([path, label], index) => (
            <button key={path} type="button" className="settings-nav-key" onClick={() => navigate(path)}>
              <Keys keys={['Ctrl', String(index + 1)]} />
              <span>{label}</span>
            </button>
          ))}
        </div>
      </SectionCard>
      <SectionCard title="Operational System Guide">
        <div className="settings-tips">
          {tips.map(([Icon, title, text]) => (
            <div key={title} className="settings-tip">
              <Icon size={18} aria-hidden="true" />
              <div>
                <strong>{title}</strong>
                <p>{text}</p>
              </div>
            </div>
          ))}
        </div>
      </SectionCard>
    </div>
  );
}
