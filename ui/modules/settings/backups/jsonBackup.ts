/*
 * The portable JSON backup: what "Export JSON" writes, how a chosen file is checked, and the
 * view a restored file gives. Nothing of a restored file reaches the workspace database; the
 * window only shows the file's records over the live workspace until the user returns to it.
 *
 * A file comes from outside, so it is checked before anything is shown: the top level and the
 * snapshot are objects, every list is a list of records, the settings pass the same schema a
 * settings save does, and profiles hold only texts (photos only as image data).
 */
import type { SaveFilter } from '../../../core/files/saveFile';
import { requestSchemas } from '../../../core/request/schemas';
import type { Snapshot } from '../../../core/snapshot';
import { isRecord } from '../../../core/storage';
import type { ProfileMap } from '../../../core/stores/profileStore';

export const jsonBackupFilter: SaveFilter = { filterName: 'JSON Backup', extension: 'json', mediaType: 'application/json' };

export const invalidBackupText = 'Invalid workspace backup format. Missing settings or employees data.';

export interface PortableBackup {
  version: string;
  exportedAt: string;
  company: string;
  snapshot: Snapshot;
  extendedProfiles: ProfileMap;
}

/** The company name as it appears in backup file names: lower case, every other character "-". */
export function backupSlug(company: string): string {
  return company.toLowerCase().replace(/[^a-z0-9]/g, '-');
}

/** "nuvelo-hr-backup-<slug>-<UTC date>.json", or with the safety-copy prefix. */
export function backupFileName(company: string, now: Date, prefix = 'nuvelo-hr-backup'): string {
  return `${prefix}-${backupSlug(company)}-${now.toISOString().slice(0, 10)}.json`;
}

/**
 * The export of the window's workspace. The session token is written as null: it is a bearer
 * secret that would sign anyone holding the file in as the exporting user.
 */
export function buildPortableBackup(snapshot: Snapshot, profiles: ProfileMap, now: Date): PortableBackup {
  return {
    version: '1.0',
    exportedAt: now.toISOString(),
    company: snapshot.settings.company,
    snapshot: { ...snapshot, sessionToken: null },
    extendedProfiles: profiles,
  };
}

export function portableBackupText(backup: PortableBackup): string {
  return JSON.stringify(backup, null, 2);
}

/** The lists of a snapshot a backup may carry. */
const snapshotLists = ['employees', 'attendance', 'leaves', 'shifts', 'payroll', 'audit', 'users'] as const;

/** The members a restored file shows over the live workspace; identity, session and store stay live. */
const overlaidLists = ['employees', 'attendance', 'leaves', 'shifts', 'payroll'] as const;

export interface BackupPreview {
  company: string;
  employees: number;
  attendance: number;
  profiles: number;
  /** The export time as an instant (milliseconds); the time of reading when the file names none. */
  exportedAt: number;
  version: string;
}

export interface CheckedBackup {
  preview: BackupPreview;
  snapshot: Readonly<Record<string, unknown>>;
  profiles: ProfileMap | null;
}

export type BackupCheck = { ok: true; backup: CheckedBackup } | { ok: false; message: string };

function isListOfRecords(value: unknown): value is Record<string, unknown>[] {
  return Array.isArray(value) && value.every(isRecord);
}

function isAllowanceMap(value: unknown): boolean {
  return isRecord(value) && Object.values(value).every((days) => typeof days === 'number' && Number.isFinite(days));
}

function isProfile(value: unknown): boolean {
  if (!isRecord(value)) return false;
  return Object.entries(value).every(([field, member]) => {
    if (field === 'customLeaveAllowances') return isAllowanceMap(member);
    if (typeof member !== 'string') return false;
    return field !== 'avatarUrl' || member === '' || member.startsWith('data:image/');
  });
}

function isProfileMap(value: unknown): value is ProfileMap {
  return isRecord(value) && Object.values(value).every(isProfile);
}

function lengthOf(value: unknown): number {
  return Array.isArray(value) ? value.length : 0;
}

function exportTime(value: unknown, now: number): number {
  const time = typeof value === 'string' ? Date.parse(value) : Number.NaN;
  return Number.isFinite(time) ? time : now;
}

/**
 * Reads a chosen backup file. The backed-up snapshot is the file's `snapshot` member, or the
 * file itself (a bare snapshot). Its settings are checked merged over `currentSettings`, the
 * way the restored view will show them.
 */
export function readPortableBackup(text: string, currentSettings: Readonly<Record<string, unknown>>, now = Date.now()): BackupCheck {
  let parsed: unknown;
  try {
    parsed = JSON.parse(text) as unknown;
  } catch (failure) {
    return { ok: false, message: failure instanceof Error && failure.message ? failure.message : 'Failed to parse JSON file.' };
  }
  const invalid = { ok: false, message: invalidBackupText } as const;
  if (!isRecord(parsed)) return invalid;
  const snapshot = parsed.snapshot ?? parsed;
  if (!isRecord(snapshot)) return invalid;
  if (snapshot.settings === undefined && snapshot.employees === undefined) return invalid;
  for (const list of snapshotLists) {
    if (snapshot[list] !== undefined && !isListOfRecords(snapshot[list])) return invalid;
  }
  if (snapshot.settings !== undefined) {
    if (!isRecord(snapshot.settings)) return invalid;
    if (!requestSchemas.settings.safeParse({ ...currentSettings, ...snapshot.settings }).success) return invalid;
  }
  const profiles = parsed.extendedProfiles;
  if (profiles !== undefined && !isProfileMap(profiles)) return invalid;

  const settings = isRecord(snapshot.settings) ? snapshot.settings : {};
  const company = [settings.company, parsed.company].find((name) => typeof name === 'string');
  return {
    ok: true,
    backup: {
      snapshot,
      profiles: profiles ?? null,
      preview: {
        company: typeof company === 'string' ? company : 'Nuvelo Workspace',
        employees: lengthOf(snapshot.employees),
        attendance: lengthOf(snapshot.attendance),
        profiles: profiles ? Object.keys(profiles).length : 0,
        exportedAt: exportTime(parsed.exportedAt, now),
        version: typeof parsed.version === 'string' ? parsed.version : '1.0',
      },
    },
  };
}

/**
 * What the window shows for a restored file: the live snapshot with the file's settings and
 * record lists laid over it. The signed-in user, the accounts, the session, the sample flag,
 * today, the audit trail and the client store stay those of the live workspace, and so does
 * the finished organization set-up.
 */
export function backupView(live: Snapshot, backup: Readonly<Record<string, unknown>>): Snapshot {
  const view: Snapshot = { ...live };
  if (isRecord(backup.settings)) {
    view.settings = {
      ...live.settings,
      ...backup.settings,
      organizationSetupComplete: live.settings.organizationSetupComplete,
    } as Snapshot['settings'];
  }
  for (const list of overlaidLists) {
    const records = backup[list];
    if (Array.isArray(records)) (view as unknown as Record<string, unknown>)[list] = records;
  }
  return view;
}
