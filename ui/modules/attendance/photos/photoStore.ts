/*
 * Webcam audit photos: one record per employee and work date, kept in this device's local
 * storage and copied to the workspace store.
 *
 * Design notes. Local storage holds about 5 million characters for the whole application, and
 * break days, the kiosk PIN and every preference share it. The photos therefore stay within a
 * budget of their own (at most 500 records and about 1.5 million characters, oldest work dates
 * dropped first); when the device still refuses a write, the map is trimmed further and written
 * once more, and only then is the photo given up with a warning. Each write re-reads the stored
 * map so a photo taken in the other window is never lost, and both windows follow each other's
 * writes through `storage` events. The workspace copy goes only for roles that may write the
 * workspace store, through the shared per-key queue (one request in flight, later changes sent
 * together).
 */
import { create } from 'zustand';
import { hasPermission } from '../../../core/permissions';
import { isRecord, parseJson, readText, tryWriteText } from '../../../core/storage';
import { saveToWorkspaceStore } from '../../../core/stores/storeWriter';
import { useWorkspaceStore } from '../../../core/workspaceStore';
import { dayKey } from '../breaks/breakRules';

export const photosKey = 'nuvelo_attendance_audit_photos';
export const photosStoreKey = 'attendance_photos';
export const maxPhotoRecords = 500;
export const photoBudgetCharacters = 1_500_000;
export const photoNotStored = 'Audit photo could not be stored';

export interface AuditPhotoRecord {
  employeeId: string;
  employeeCode: string;
  employeeName: string;
  workDate: string;
  deviceInfo?: string;
  clockInPhoto?: string;
  clockInTime?: string;
  clockOutPhoto?: string;
  clockOutTime?: string;
}

export type PhotoMap = Record<string, AuditPhotoRecord>;

export interface PunchPhoto {
  employeeId: string;
  employeeCode: string;
  employeeName: string;
  workDate: string;
  type: string;
  photoDataUrl: string;
  timeIso: string;
  deviceInfo?: string;
}

const text = (value: unknown): string | undefined => (typeof value === 'string' ? value : undefined);

export function readPhotoMap(stored: string | null): PhotoMap {
  const parsed = stored === null ? undefined : parseJson(stored);
  const map: PhotoMap = {};
  if (!isRecord(parsed)) return map;
  for (const [key, value] of Object.entries(parsed)) {
    if (!isRecord(value)) continue;
    const record: AuditPhotoRecord = {
      employeeId: text(value.employeeId) ?? '',
      employeeCode: text(value.employeeCode) ?? '',
      employeeName: text(value.employeeName) ?? '',
      workDate: text(value.workDate) ?? '',
    };
    for (const field of ['deviceInfo', 'clockInPhoto', 'clockInTime', 'clockOutPhoto', 'clockOutTime'] as const) {
      const item = text(value[field]);
      if (item !== undefined) record[field] = item;
    }
    map[key] = record;
  }
  return map;
}

/** Merges a punch's photo into its day's record (Clock In fills the in photo, anything else the out photo). */
export function mergePunchPhoto(map: PhotoMap, photo: PunchPhoto): PhotoMap {
  const key = dayKey(photo.workDate, photo.employeeId);
  const previous = map[key];
  const record: AuditPhotoRecord = {
    ...previous,
    employeeId: photo.employeeId,
    employeeCode: photo.employeeCode,
    employeeName: photo.employeeName,
    workDate: photo.workDate,
    deviceInfo: photo.deviceInfo ?? previous?.deviceInfo ?? 'Kiosk Webcam Audit',
  };
  if (photo.type === 'Clock In') {
    record.clockInPhoto = photo.photoDataUrl;
    record.clockInTime = photo.timeIso;
  } else {
    record.clockOutPhoto = photo.photoDataUrl;
    record.clockOutTime = photo.timeIso;
  }
  return { ...map, [key]: record };
}

/**
 * The map within `maxRecords` and `budget` characters of JSON: keys sorted as text (oldest work
 * dates first) are dropped from the front. Returns the kept map and its JSON text.
 */
export function trimPhotos(
  map: PhotoMap,
  maxRecords = maxPhotoRecords,
  budget = photoBudgetCharacters,
): { map: PhotoMap; text: string } {
  const keys = Object.keys(map).sort();
  let size = JSON.stringify(map).length;
  let first = 0;
  // Each record costs its own JSON, its quoted key, a colon and a comma.
  const cost = (key: string) => JSON.stringify(map[key]).length + JSON.stringify(key).length + 2;
  while (keys.length - first > 0 && (keys.length - first > maxRecords || size > budget)) {
    size -= cost(keys[first] as string);
    first += 1;
  }
  const kept: PhotoMap = {};
  for (const key of keys.slice(first)) kept[key] = map[key] as AuditPhotoRecord;
  return { map: kept, text: JSON.stringify(kept) };
}

export interface PhotoState {
  photos: PhotoMap;
  /** Stores a punch's photo; false (with a warning shown) when the device could not keep it. */
  savePunchPhoto(photo: PunchPhoto): boolean;
  getAuditRecord(employeeId: string, workDate: string): AuditPhotoRecord | undefined;
  reload(): void;
}

function copyToWorkspace(text: string): void {
  const role = useWorkspaceStore.getState().data?.user.role;
  if (hasPermission(role, 'people.write')) void saveToWorkspaceStore(photosStoreKey, text, { localCopy: false });
}

export const usePhotoStore = create<PhotoState>()((set, get) => ({
  photos: readPhotoMap(readText(photosKey)),
  savePunchPhoto: (photo) => {
    const merged = mergePunchPhoto(readPhotoMap(readText(photosKey)), photo);
    let kept = trimPhotos(merged);
    let stored = tryWriteText(photosKey, kept.text);
    if (!stored) {
      // The device is fuller than the budget allows for: make room from the oldest half and try once more.
      const count = Object.keys(kept.map).length;
      kept = trimPhotos(kept.map, Math.max(1, Math.floor(count / 2)), Math.floor(kept.text.length / 2));
      stored = tryWriteText(photosKey, kept.text);
    }
    set({ photos: kept.map });
    if (!stored) {
      useWorkspaceStore.getState().notify(photoNotStored, true);
      return false;
    }
    copyToWorkspace(kept.text);
    return true;
  },
  getAuditRecord: (employeeId, workDate) => get().photos[dayKey(workDate, employeeId)],
  reload: () => set({ photos: readPhotoMap(readText(photosKey)) }),
}));

if (typeof window !== 'undefined') {
  window.addEventListener('storage', (event) => {
    if (event.key === null || event.key === photosKey) usePhotoStore.getState().reload();
  });
}
