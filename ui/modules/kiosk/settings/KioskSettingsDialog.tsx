import { Monitor, MonitorSmartphone, Volume2 } from 'lucide-react';
import { useState } from 'react';
import { useNavigate } from 'react-router';
import { Modal } from '../../../core/components/Modal';
import { hasPermission } from '../../../core/permissions';
import { type KioskLaunchMode, kioskLaunchMode, kioskLaunchModeKey, openKioskWindow, setKioskLaunchMode } from '../../../core/shell/kioskLaunch';
import type { Snapshot } from '../../../core/snapshot';
import { writeText } from '../../../core/storage';
import { useWorkspaceStore } from '../../../core/workspaceStore';
import { useBreakStore } from '../../attendance/breaks/breakStore';
import { useStoredText } from '../preferences';
import { soundEnabled, soundKey } from '../tones';
import { PinCard } from './PinCard';
import '../../attendance/common.css';
import './kioskSettings.css';

const modeNames: Record<KioskLaunchMode, string> = { separate: 'Separate Window', current: 'Current Window' };
const modeTexts: Record<KioskLaunchMode, string> = {
  separate:
    'Opens in an independent window. Keep your management workspace open while running Kiosk on a tablet or second display.',
  current: 'Locks down the current window into Kiosk mode. Exiting requires entering your admin password or security PIN.',
};
const deductions = [
  [0, 'No auto deduction'],
  [30, '30 minutes'],
  [45, '45 minutes'],
  [60, '60 minutes (1 hour)'],
] as const;

export interface KioskSettingsDialogProps {
  data: Snapshot;
  onClose(): void;
}

export function KioskSettingsDialog({ data, onClose }: KioskSettingsDialogProps) {
  const navigate = useNavigate();
  const [, refreshMode] = useStoredText(kioskLaunchModeKey);
  const [, refreshSound] = useStoredText(soundKey);
  const [saving, setSaving] = useState(false);
  const notify = useWorkspaceStore((state) => state.notify);
  const mode = kioskLaunchMode();
  const manage = hasPermission(data.user.role, 'settings.write');
  const deduction = Number(data.settings.autoDeductBreakMinutes ?? 60);

  const chooseMode = (next: KioskLaunchMode) => {
    setKioskLaunchMode(next);
    refreshMode();
    notify(`Kiosk launch mode set to: ${modeNames[next]}`);
  };
  const launch = (next: KioskLaunchMode) => {
    onClose();
    if (next === 'separate') void openKioskWindow(() => navigate('/kiosk'));
    else navigate('/kiosk');
  };
  const chooseDeduction = async (minutes: number) => {
    setSaving(true);
    const saved = await useWorkspaceStore.getState().mutate('settings', { ...data.settings, autoDeductBreakMinutes: minutes });
    setSaving(false);
    if (!saved) return;
    // The device's default follows a chosen deduction, so a clock-out deducts what was chosen.
    if (minutes > 0) useBreakStore.getState().setDefaultBreakMinutes(minutes);
    notify('Kiosk auto break deduction updated');
  };

  return (
    <Modal
      title="Kiosk Terminal & Window Settings"
      description="Configure window launch mode, security authorization PIN, and terminal rules."
      wide
      onClose={onClose}
    >
      <div className="kiosk-settings">
        <section className="settings-card" aria-labelledby="mode-card-title">
          <header>
            <h3 id="mode-card-title">
              <MonitorSmartphone size={16} aria-hidden="true" /> Kiosk Display &amp; Window Mode
            </h3>
            <span className="pill">{modeNames[mode]}</span>
          </header>
          <div className="mode-choices" role="radiogroup" aria-label="Kiosk launch mode">
            {(['separate', 'current'] as const).map((choice) => (
              <button key={choice} type="button" role="radio" aria-checked={mode === choice} className="mode-choice" onClick={() => chooseMode(choice)}>
                <strong>{modeNames[choice]}</strong>
                <small>{modeTexts[choice]}</small>
              </button>
            ))}
          </div>
          <div className="pin-actions">
            <button type="button" className="button small primary" onClick={() => launch('separate')}>
              <Monitor size={15} aria-hidden="true" /> Launch in New Window
            </button>
            <button type="button" className="button small ghost" onClick={() => launch('current')}>
              Open in Current Window
            </button>
          </div>
        </section>

        {manage && <PinCard />}

        <section className="settings-card" aria-labelledby="audio-card-title">
          <header>
            <h3 id="audio-card-title">
              <Volume2 size={16} aria-hidden="true" /> Station Audio &amp; Break Policies
            </h3>
          </header>
          <label className="checkbox">
            <input
              type="checkbox"
              checked={soundEnabled()}
              onChange={(event) => {
                writeText(soundKey, event.target.checked ? 'enabled' : 'disabled');
                refreshSound();
              }}
            />
            <span>
              Kiosk Audio Chimes
              <small className="muted block">Play confirmation sounds on employee badge scan</small>
            </span>
          </label>
          {manage && (
            <label className="inline-field stacked">
              <span>
                Auto Break Deduction
                <small className="muted block">Standard lunch/rest deduction per shift</small>
              </span>
              <select value={deduction} disabled={saving} onChange={(event) => void chooseDeduction(Number(event.target.value))}>
                {!deductions.some(([minutes]) => minutes === deduction) && <option value={deduction}>{`${deduction} minutes`}</option>}
                {deductions.map(([minutes, label]) => (
                  <option key={minutes} value={minutes}>
                    {label}
                  </option>
                ))}
              </select>
            </label>
          )}
        </section>
      </div>
      <footer className="form-footer spread">
        <span className="muted">Settings persist across both desktop windows</span>
        <button type="button" className="button primary" onClick={onClose}>
          Done
        </button>
      </footer>
    </Modal>
  );
}
