// Update preferences kept on this device. The desktop host reads `nuvelo_auto_check_updates`
// itself before its start-up check; the two other check boxes are stored for later use only.
import { readText, writeText } from '../../../core/storage';

export type UpdateChannel = 'stable' | 'beta';

export const updatePrefKeys = {
  channel: 'nuvelo_update_channel',
  autoCheck: 'nuvelo_auto_check_updates',
  backgroundDownload: 'nuvelo_bg_download_updates',
  betaNotify: 'nuvelo_beta_notify',
  demo: 'nuvelo_simulate_update_available',
} as const;

export type UpdateFlag = Exclude<keyof typeof updatePrefKeys, 'channel'>;

const flagDefaults: Readonly<Record<UpdateFlag, boolean>> = {
  autoCheck: true,
  backgroundDownload: false,
  betaNotify: false,
  demo: false,
};

/** The stored channel; anything but "beta" counts as "stable". */
export function updateChannel(): UpdateChannel {
  return readText(updatePrefKeys.channel) === 'beta' ? 'beta' : 'stable';
}

export function setUpdateChannel(channel: UpdateChannel): void {
  writeText(updatePrefKeys.channel, channel);
}

/** A stored "true"/"false" preference; anything else is its default. */
export function updateFlag(flag: UpdateFlag): boolean {
  const stored = readText(updatePrefKeys[flag]);
  if (stored === 'true') return true;
  if (stored === 'false') return false;
  return flagDefaults[flag];
}

export function setUpdateFlag(flag: UpdateFlag, value: boolean): void {
  writeText(updatePrefKeys[flag], String(value));
}
