import { AppWindow, LockKeyhole, Monitor, MonitorSmartphone, ShieldCheck, Timer } from 'lucide-react';
import { useState } from 'react';
import { useNavigate } from 'react-router';
import { StatusBadge } from '../../../core/components/StatusBadge';
import { currentKioskPin } from '../../../core/kioskPin';
import { type KioskLaunchMode, kioskLaunchMode, openKioskWindow, setKioskLaunchMode } from '../../../core/shell/kioskLaunch';
import { useWorkspaceStore } from '../../../core/workspaceStore';
import { Field, SectionCard, TabHeading } from '../parts';
import { SettingsSaveForm, useSettingsTab } from '../settingsTab';
import { EmergencyPinCard } from './EmergencyPinCard';

const modeNames: Readonly<Record<KioskLaunchMode, string>> = {
  separate: 'Separate Window',
  current: 'Current Window',
};

const lockChoices: readonly [number, string][] = [
  [0, 'Never auto-lock (Always Active)'],
  [5, 'Lock after 5 minutes of inactivity'],
  [15, 'Lock after 15 minutes of inactivity (Recommended)'],
  [30, 'Lock after 30 minutes of inactivity'],
  [60, 'Lock after 60 minutes of inactivity'],
];

/** "Kiosk & Security PIN": launch mode, emergency PIN, station unlock and the inactivity lock. */
export function KioskTab() {
  const [pin, setPin] = useState(currentKioskPin);
  const [revealed, setRevealed] = useState(false);
  return (
    <div className="settings-stack">
      <TabHeading
        title="Kiosk Station & Attendance Security"
        description="Configure window launch mode, emergency manual attendance PIN, and terminal policies."
      />
      <LaunchModeCard />
      <EmergencyPinCard pin={pin} revealed={revealed} onRevealChange={setRevealed} onPinChanged={() => setPin(currentKioskPin())} />
      <StationUnlockCard pinShown={revealed ? pin : '••••'} />
      <InactivityLockCard />
    </div>
  );
}

function LaunchModeCard() {
  const navigate = useNavigate();
  const notify = useWorkspaceStore((state) => state.notify);
  const [mode, setMode] = useState<KioskLaunchMode>(kioskLaunchMode);
  const choose = (next: KioskLaunchMode) => {
    setKioskLaunchMode(next);
    setMode(next);
    notify(`Kiosk launch mode set to: ${modeNames[next]}`);
  };
  const tiles: readonly [KioskLaunchMode, string, string, typeof Monitor][] = [
    [
      'separate',
      'Separate Dedicated Window',
      'Opens in a separate window. Perfect for dual monitors or front-desk check-in stations while your HR workspace stays open.',
      MonitorSmartphone,
    ],
    ['current', 'Current Window (In-App)', 'Locks down the active application window into full-screen Kiosk mode.', Monitor],
  ];
  return (
    <SectionCard
      icon={AppWindow}
      title="Kiosk Display & Window Mode"
      description="Choose whether launching the Punch Kiosk opens in its own independent desktop window or inside this current workspace window."
      badge={<StatusBadge tone="violet" text={modeNames[mode]} />}
    >
      <div className="settings-tiles" role="group" aria-label="Kiosk launch mode">
        {tiles.map(([id, title, text, Icon]) => (
          <button key={id} type="button" className="settings-tile" aria-pressed={mode === id} onClick={() => choose(id)}>
            <Icon size={20} aria-hidden="true" />
            <strong>{title}</strong>
            <span>{text}</span>
          </button>
        ))}
      </div>
      <div className="settings-actions">
        <button type="button" className="button primary" onClick={() => void openKioskWindow(() => navigate('/kiosk'))}>
          Launch in Separate Window
        </button>
        <button type="button" className="button ghost" onClick={() => navigate('/kiosk')}>
          Launch in Current Window
        </button>
      </div>
    </SectionCard>
  );
}

function StationUnlockCard({ pinShown }: { pinShown: string }) {
  const navigate = useNavigate();
  const { data } = useSettingsTab();
  const user = data.user;
  return (
    <SectionCard
      icon={ShieldCheck}
      title="Station Unlock Security: Password or Kiosk PIN"
      description="To exit Kiosk Mode and return to the main workspace, administrators can authenticate with their account login password or the Kiosk Security PIN."
      badge={<StatusBadge tone="green" text="Dual Protected" />}
    >
      <p className="settings-note">
        <LockKeyhole size={15} aria-hidden="true" />
        <span>
          Exit Kiosk Mode with the sign-in password of <strong>{user.email}</strong> or with the Kiosk Security PIN{' '}
          <strong className="settings-pin-value">{pinShown}</strong>.
        </span>
      </p>
      <div className="settings-actions">
        <span className="settings-muted">
          Signed in as {user.name} ({user.role})
        </span>
        <button type="button" className="button ghost" onClick={() => navigate('/kiosk')}>
          Launch Reception Kiosk
        </button>
      </div>
    </SectionCard>
  );
}

function InactivityLockCard() {
  const { data } = useSettingsTab();
  const minutes = data.settings.inactivityLockMinutes ?? 15;
  // A stored value the list does not offer stays selectable, so saving never changes it unseen.
  const choices = lockChoices.some(([value]) => value === minutes)
    ? lockChoices
    : [...lockChoices, [minutes, `Lock after ${minutes} minutes of inactivity`] as const];
  return (
    <SettingsSaveForm submitLabel="Save Session Lock Policy">
      <SectionCard
        icon={Timer}
        title="Session Auto-Lock & Inactivity Security"
        description="Automatically lock workspace access when unattended to protect confidential personnel and payroll data."
      >
        <Field
          label="Inactivity Auto-Lock Timer"
          help="With no key, mouse or wheel input in this window for the chosen time, the workspace signs out. The kiosk is never locked by this timer."
        >
          <select name="inactivityLockMinutes" defaultValue={String(minutes)}>
            {choices.map(([value, label]) => (
              <option key={value} value={value}>
                {label}
              </option>
            ))}
          </select>
        </Field>
      </SectionCard>
    </SettingsSaveForm>
  );
}
