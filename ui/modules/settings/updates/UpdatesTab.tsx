import { CheckCircle2, Cpu, Download, FlaskConical, History, LoaderCircle, RefreshCw, RotateCw, Sparkles, X } from 'lucide-react';
import { useState } from 'react';
import { StatusBadge } from '../../../core/components/StatusBadge';
import { useWorkspaceStore } from '../../../core/workspaceStore';
import { SectionCard, TabHeading } from '../parts';
import { runtimeDescription } from './updateCheck';
import { setUpdateChannel, setUpdateFlag, type UpdateChannel, updateChannel, type UpdateFlag, updateFlag } from './updatePrefs';
import { demoSizeMb, demoVersion, type UpdatePanel, useUpdatePanel } from './useUpdatePanel';

const demoHighlights: readonly [string, string][] = [
  ['Multi-Monitor Punch Kiosk Window', 'Run the kiosk on a second screen while the workspace stays open.'],
  ['Protected Terminal & Break Enforcement', 'Break rules and station locking applied at the kiosk itself.'],
  ['100% Offline SQLite Core Performance', 'Faster screens on large workspaces, still without a network.'],
  ['Statutory Payroll & EPF/ETF Compliance', 'Contribution rates and reports kept in step with the rules.'],
];

/** "Software Updates": the program's version, checks and installation, channel and preferences. */
export function UpdatesTab() {
  const panel = useUpdatePanel();
  const channel = useChannel();
  const version = panel.currentVersion ?? '…';
  return (
    <div className="settings-stack">
      <TabHeading
        title="Software & System Updates"
        description="Manage software versions, automatic background checks, and inspect upcoming release notes."
        actions={<span className="pill">Update Available Option: {panel.demo ? 'ON' : 'OFF'}</span>}
      />
      <StatusCard panel={panel} channel={channel.value} />
      <DemoCard panel={panel} />
      <ChannelCard channel={channel} />
      <SectionCard icon={Cpu} title="Device & Runtime Environment">
        <dl className="settings-facts">
          <div>
            <dt>Current Version</dt>
            <dd>v{version}</dd>
          </div>
          <div>
            <dt>Architecture & OS</dt>
            <dd>{runtimeDescription(navigator.userAgent)}</dd>
          </div>
          <div>
            <dt>Local Storage Core</dt>
            <dd>SQLite (local file)</dd>
          </div>
          <div>
            <dt>Signature Protocol</dt>
            <dd>Minisign Ed25519 Verified</dd>
          </div>
        </dl>
      </SectionCard>
      <SectionCard icon={History} title="Release History & Changelogs" description="Previous updates installed on this device.">
        <div className="settings-release">
          <strong>v{version} (Current Version)</strong>
          <p>The version running on this device now.</p>
        </div>
      </SectionCard>
    </div>
  );
}

function useChannel() {
  const [value, setValue] = useState<UpdateChannel>(updateChannel);
  const choose = (next: UpdateChannel) => {
    setUpdateChannel(next);
    setValue(next);
    useWorkspaceStore.getState().notify(`Update release channel switched to: ${next.toUpperCase()}`);
  };
  return { value, choose };
}

function StatusCard({ panel, channel }: { panel: UpdatePanel; channel: UpdateChannel }) {
  const version = panel.currentVersion ?? '…';
  const offered = panel.phase === 'available' || panel.phase === 'downloading' || panel.phase === 'downloaded';
  return (
    <section className="settings-card settings-update-status" aria-live="polite">
      <StatusHeadline panel={panel} version={version} channel={channel} />
      {panel.phase === 'downloading' && <DownloadProgress panel={panel} />}
      {offered && <Highlights panel={panel} />}
      <div className="settings-actions">
        {(panel.phase === 'up-to-date' || panel.phase === 'available') && (
          <button type="button" className="button ghost" onClick={() => void panel.check()}>
            <RefreshCw size={15} aria-hidden="true" />
            {panel.phase === 'available' ? 'Re-check' : 'Check for Updates'}
          </button>
        )}
        {panel.phase === 'available' && (
          <button type="button" className="button primary" onClick={() => void panel.install()}>
            <Download size={15} aria-hidden="true" />
            Download & Install Now
          </button>
        )}
        {panel.phase === 'downloading' && !panel.real && (
          <button type="button" className="button ghost" onClick={panel.cancel}>
            <X size={15} aria-hidden="true" />
            Cancel
          </button>
        )}
        {panel.phase === 'downloaded' && (
          <button type="button" className="button primary" onClick={panel.restart}>
            <RotateCw size={15} aria-hidden="true" />
            Restart & Apply Update
          </button>
        )}
      </div>
    </section>
  );
}

function StatusHeadline({ panel, version, channel }: { panel: UpdatePanel; version: string; channel: UpdateChannel }) {
  let headline: string;
  let line: string;
  let badge: string | null = null;
  switch (panel.phase) {
    case 'checking':
      headline = 'Checking for Updates…';
      line = 'Connecting to Nuvelo secure release endpoints…';
      break;
    case 'available':
      headline = `New Update Available: Nuvelo HR v${panel.version}`;
      badge = `v${panel.version} Ready`;
      line = `Current: v${version} → Recommended: v${panel.version}${panel.demo ? ` (${demoSizeMb} MB)` : ''}`;
      break;
    case 'downloading':
      headline = `Downloading Nuvelo HR v${panel.version}…`;
      line = panel.real
        ? 'Downloading...'
        : `${panel.sizeMb} MB of ${demoSizeMb} MB downloaded (${panel.speed})`;
      break;
    case 'downloaded':
      headline = `Nuvelo HR v${panel.version} is Ready to Install`;
      badge = 'Verified & Ready';
      line = 'Installer package downloaded and verified integrity checks passed.';
      break;
    case 'installing':
      headline = 'Applying Update & Restarting…';
      line = 'Closing active workers and replacing application binaries…';
      break;
    default:
      headline = "You're Running the Latest Version";
      badge = 'Up to date';
      line = `Current Version: v${version} (${channel.toUpperCase()} Channel) · Last checked: ${panel.lastChecked}`;
  }
  const busy = panel.phase === 'checking' || panel.phase === 'installing';
  return (
    <header className="settings-update-head">
      <span className="settings-card-icon">
        {busy ? <LoaderCircle className="spin" size={20} aria-hidden="true" /> : <CheckCircle2 size={20} aria-hidden="true" />}
      </span>
      <div>
        <h2>
          {headline} {badge && <StatusBadge tone={panel.phase === 'up-to-date' ? 'green' : 'violet'} text={badge} />}
        </h2>
        <p>{line}</p>
      </div>
    </header>
  );
}

function DownloadProgress({ panel }: { panel: UpdatePanel }) {
  if (panel.real) {
    return <progress className="settings-progress" aria-label="Download progress" />;
  }
  return (
    <div className="settings-download">
      <progress className="settings-progress" aria-label="Download progress" max={100} value={panel.progress} />
      <div className="settings-muted">
        <span>{panel.progress} %</span>
        <span>
          {panel.sizeMb} MB / {demoSizeMb} MB
        </span>
        <span>Speed: {panel.speed}</span>
      </div>
    </div>
  );
}

function Highlights({ panel }: { panel: UpdatePanel }) {
  if (!panel.demo && panel.notes.trim() === '') return null;
  return (
    <div className="settings-highlights">
      <strong>
        <Sparkles size={15} aria-hidden="true" /> Highlights in Nuvelo HR v{panel.version}:
      </strong>
      {panel.demo ? (
        <ul>
          {demoHighlights.map(([title, text]) => (
            <li key={title}>
              <strong>{title}</strong> — {text}
            </li>
          ))}
        </ul>
      ) : (
        <p className="settings-notes">{panel.notes}</p>
      )}
    </div>
  );
}

function DemoCard({ panel }: { panel: UpdatePanel }) {
  return (
    <SectionCard
      icon={FlaskConical}
      title="Update Coming / Update Available Option"
      badge={<StatusBadge tone={panel.demo ? 'amber' : 'green'} text={panel.demo ? `Previewing v${demoVersion}` : 'Production Mode'} />}
    >
      <p className="settings-help">
        {panel.demo
          ? 'Update available mode is active. You can test downloading, progress reporting, and installation flows.'
          : 'Normal mode: System checks live endpoint for real production patches.'}
      </p>
      <div className="settings-actions">
        <button type="button" className={panel.demo ? 'button primary' : 'button ghost'} aria-pressed={panel.demo} onClick={() => panel.setDemo(!panel.demo)}>
          {panel.demo ? 'Available Option ON' : 'Turn Option ON'}
        </button>
      </div>
    </SectionCard>
  );
}

const storedOnly = 'Saved preference only; it does not change how updates run yet.';

function PreferenceBox({ flag, label, note }: { flag: UpdateFlag; label: string; note?: string }) {
  const [checked, setChecked] = useState(() => updateFlag(flag));
  return (
    <div className="settings-preference">
      <label className="checkbox">
        <input
          type="checkbox"
          checked={checked}
          onChange={(event) => {
            setUpdateFlag(flag, event.target.checked);
            setChecked(event.target.checked);
          }}
        />
        {label}
      </label>
      {note && <p className="settings-help">{note}</p>}
    </div>
  );
}

function ChannelCard({ channel }: { channel: ReturnType<typeof useChannel> }) {
  const tiles: readonly [UpdateChannel, string, string][] = [
    ['stable', 'Stable Channel', 'Tested releases for everyday work.'],
    ['beta', 'Beta / Early Access', 'Preview releases before they reach the stable channel.'],
  ];
  return (
    <SectionCard title="Release Channels & Automation">
      <div className="settings-tiles" role="group" aria-label="Release channel">
        {tiles.map(([id, title, text]) => (
          <button key={id} type="button" className="settings-tile" aria-pressed={channel.value === id} onClick={() => channel.choose(id)}>
            <strong>
              {title} {channel.value === id && <StatusBadge tone="green" text="Selected" />}
            </strong>
            <span>{text}</span>
          </button>
        ))}
      </div>
      <PreferenceBox
        flag="autoCheck"
        label="Check for updates on application launch"
        note="The program checks the stable channel when it starts and asks before installing anything."
      />
      <PreferenceBox flag="backgroundDownload" label="Download updates automatically in background" note={storedOnly} />
      <PreferenceBox flag="betaNotify" label="Notify when beta or preview builds are available" note={storedOnly} />
    </SectionCard>
  );
}
