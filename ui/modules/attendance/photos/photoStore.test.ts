import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeHost, ok } from '../../../core/testing/fakeHost';
import { makeSnapshot } from '../../../core/testing/snapshot';
import { type PhotoMap, photosKey, trimPhotos } from './photoStore';

const record = (date: string, id: string, photo = '') => ({ employeeId: id, employeeCode: 'EMP', employeeName: 'N', workDate: date, clockInPhoto: photo });
const punch = (date: string, id: string, type = 'Clock In') => ({
  employeeId: id, employeeCode: 'EMP-0001', employeeName: 'Ada Lovelace', workDate: date, type,
  photoDataUrl: 'data:image/jpeg;base64,AAAA', timeIso: `${date}T09:00:00.000Z`,
});

function mapOf(count: number, photo = ''): PhotoMap {
  const map: PhotoMap = {};
  for (let i = 0; i < count; i += 1) {
    const date = `2026-${String(1 + Math.floor(i / 28)).padStart(2, '0')}-${String(1 + (i % 28)).padStart(2, '0')}`;
    map[`${date}::e${i}`] = record(date, `e${i}`, photo);
  }
  return map;
}

async function freshStore() {
  vi.resetModules();
  const workspace = await import('../../../core/workspaceStore');
  return { ...(await import('./photoStore')), ...workspace };
}

beforeEach(() => window.localStorage.clear());
afterEach(() => vi.restoreAllMocks());

describe('audit photo budget', () => {
  it('keeps the newest 500 records, dropping the oldest work dates first', () => {
    const map = mapOf(501);
    const { map: kept, text } = trimPhotos(map);
    expect(Object.keys(kept)).toHaveLength(500);
    expect(kept['2026-01-01::e0']).toBeUndefined();
    expect(JSON.parse(text)).toEqual(kept);
  });

  it('drops old records until the JSON fits the character budget', () => {
    const map = mapOf(40, 'x'.repeat(1000));
    const { text, map: kept } = trimPhotos(map, 500, 10_000);
    expect(text.length).toBeLessThanOrEqual(10_000);
    expect(Object.keys(kept).length).toBeGreaterThan(5);
    // The kept ones are the newest.
    expect(Object.keys(kept).sort().at(-1)).toBe(Object.keys(map).sort().at(-1));
  });

  it('merges the in and out photos of a day and never forgets another window\u2019s record', async () => {
    const { usePhotoStore } = await freshStore();
    usePhotoStore.getState().savePunchPhoto(punch('2026-03-02', 'e1'));
    window.localStorage.setItem(photosKey, JSON.stringify({ ...JSON.parse(window.localStorage.getItem(photosKey) ?? '{}'), '2026-03-02::e9': record('2026-03-02', 'e9', 'p') }));
    usePhotoStore.getState().savePunchPhoto(punch('2026-03-02', 'e1', 'Clock Out'));
    const stored = JSON.parse(window.localStorage.getItem(photosKey) ?? '{}');
    expect(Object.keys(stored).sort()).toEqual(['2026-03-02::e1', '2026-03-02::e9']);
    expect(stored['2026-03-02::e1']).toMatchObject({ clockInPhoto: 'data:image/jpeg;base64,AAAA', clockOutTime: '2026-03-02T09:00:00.000Z', deviceInfo: 'Kiosk Webcam Audit' });
    expect(usePhotoStore.getState().getAuditRecord('e9', '2026-03-02')).toBeDefined();
  });

  it('trims and retries once when the device is full, then warns', async () => {
    const { usePhotoStore, useWorkspaceStore } = await freshStore();
    window.localStorage.setItem(photosKey, JSON.stringify(mapOf(10)));
    const setItem = vi.spyOn(Storage.prototype, 'setItem');
    setItem.mockImplementationOnce(() => {
      throw new DOMException('full', 'QuotaExceededError');
    });
    expect(usePhotoStore.getState().savePunchPhoto(punch('2026-06-01', 'e1'))).toBe(true);
    const kept = Object.keys(JSON.parse(window.localStorage.getItem(photosKey) ?? '{}'));
    expect(kept.length).toBeLessThan(11);
    expect(kept).toContain('2026-06-01::e1');

    setItem.mockImplementation(() => {
      throw new DOMException('full', 'QuotaExceededError');
    });
    expect(usePhotoStore.getState().savePunchPhoto(punch('2026-06-02', 'e1'))).toBe(false);
    expect(useWorkspaceStore.getState().toast).toEqual({ text: 'Audit photo could not be stored', error: true });
  });

  it.each([
    ['Administrator', ['saveStore']],
    ['Attendance Officer', []],
  ])('copies the photos to the workspace store for an %s only when allowed', async (role, expected) => {
    const sent = installFakeHost(() => ok(null));
    const { usePhotoStore, useWorkspaceStore } = await freshStore();
    useWorkspaceStore.setState({ data: makeSnapshot({ role }) });
    usePhotoStore.getState().savePunchPhoto(punch('2026-03-02', 'e1'));
    expect(sent.map((request) => request.method)).toEqual(expected);
    // The local copy lives under its own key only.
    expect(window.localStorage.getItem('nuvelo_attendance_photos')).toBeNull();
    delete window.nuveloHost;
  });
});
