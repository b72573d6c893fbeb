import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { Envelope } from '../../core/host';
import type { AttendanceRecord, Snapshot } from '../../core/snapshot';
import { fail, installFakeHost, ok } from '../../core/testing/fakeHost';
import { makeSnapshot } from '../../core/testing/snapshot';
import { employee, record } from './testing/records';

const ada = employee('EMP-0001', { id: 'e1', firstName: 'Ada' });
const effects = { capturePhoto: () => 'data:image/jpeg;base64,AAAA', showBanner: vi.fn() };

function workspace(attendance: AttendanceRecord[] = [], zone = 'UTC'): Snapshot {
  const base = makeSnapshot();
  return { ...base, settings: { ...base.settings, timezone: zone }, employees: [ada], attendance };
}

async function fresh(data: Snapshot, respond: (method: string, payload: unknown) => Envelope) {
  vi.resetModules();
  const sent = installFakeHost(respond, 'kiosk');
  const { useWorkspaceStore } = await import('../../core/workspaceStore');
  useWorkspaceStore.setState({ data, toast: null, backupView: false });
  const punch = await import('./kioskPunch');
  const { useBreakStore } = await import('../attendance/breaks/breakStore');
  return { ...punch, useWorkspaceStore, useBreakStore, sent };
}

const methods = (sent: { method: string }[]) => sent.map((request) => request.method);
const hourAgo = () => new Date(Date.now() - 3_600_000).toISOString();
const today = () => new Date().toISOString().slice(0, 10);

beforeEach(() => window.localStorage.clear());

describe('a kiosk punch', () => {
  it('keeps a running break when the service refuses the clock-out, and ends it once accepted', async () => {
    const open = record('e1', today(), hourAgo(), null);
    let refuse = true;
    const { kioskPunch, useBreakStore, sent } = await fresh(workspace([open]), (method) =>
      method === 'attendance' && refuse ? fail('Active employee not found') : ok(workspace([{ ...open, clockOut: new Date().toISOString() }])),
    );
    useBreakStore.getState().startBreak('e1', open.workDate, 'Break', Date.now() - 600_000);
    expect(await kioskPunch({ idOrCode: 'e1', action: 'Clock Out' }, effects)).toEqual({ ok: false, message: 'Failed to record attendance in database.' });
    expect(useBreakStore.getState().day('e1', open.workDate).isOnBreak).toBe(true);
    refuse = false;
    expect((await kioskPunch({ idOrCode: 'e1', action: 'Clock Out' }, effects)).ok).toBe(true);
    expect(useBreakStore.getState().day('e1', open.workDate).isOnBreak).toBe(false);
    const payload = sent.filter((request) => request.method === 'attendance').at(-1)?.payload as { breakMinutes: number; reason: string };
    expect(payload.breakMinutes).toBe(10);
    expect(payload.reason).toBe('Kiosk Clock Out for EMP-0001 · 10m break');
  });

  it('resumes a sign-in that expired during the shift once, then punches', async () => {
    window.localStorage.setItem('nuvelo_session_token', 'wvqxij_xpt_token');
    let expired = true;
    const { kioskPunch, sent } = await fresh(workspace(), (method) => {
      if (method === 'resumeSession') {
        expired = false;
        return ok(workspace());
      }
      if (method === 'attendance') return expired ? fail('Your session has expired. Please sign in again.') : ok(workspace());
      return ok(null);
    });
    expect((await kioskPunch({ idOrCode: 'EMP-0001', action: 'Clock In' }, effects)).ok).toBe(true);
    // The audit photo goes to the workspace store after the accepted punch.
    expect(methods(sent)).toEqual(['attendance', 'resumeSession', 'attendance', 'saveStore']);
  });

  it('tries once more after a refresh when the organization\u2019s zone moved the date', async () => {
    let zoneKnown = false;
    const { kioskPunch, sent } = await fresh(workspace([], 'Etc/GMT+12'), (method, payload) => {
      if (method === 'snapshot') {
        zoneKnown = true;
        return ok(workspace([], 'Etc/GMT-14'));
      }
      const wanted = new Date(Date.now() + 14 * 3_600_000).toISOString().slice(0, 10);
      if (method === 'attendance') {
        return zoneKnown && (payload as { workDate: string }).workDate === wanted
          ? ok(workspace())
          : fail('Clock-in date must match the work date in the organization time zone');
      }
      return ok(null);
    });
    expect((await kioskPunch({ idOrCode: 'EMP-0001', action: 'Clock In' }, effects)).ok).toBe(true);
    expect(methods(sent)).toEqual(['attendance', 'snapshot', 'attendance', 'saveStore']);
  });

  it('sends nothing for an archived employee or an unknown code, and stores a photo only after success', async () => {
    const { kioskPunch, useWorkspaceStore, sent } = await fresh({ ...workspace(), employees: [{ ...ada, status: 'Archived' }] }, () => ok(workspace()));
    expect(await kioskPunch({ idOrCode: 'EMP-0001', action: 'Clock In' }, effects)).toEqual({ ok: false, message: 'Active employee not found' });
    expect(await kioskPunch({ idOrCode: 'EMP-9', action: 'Clock In' }, effects)).toEqual({
      ok: false,
      message: 'Employee "EMP-9" not found in local directory',
    });
    expect(useWorkspaceStore.getState().toast).toEqual({ text: 'Employee "EMP-9" not found in local directory', error: true });
    expect(sent).toEqual([]);
    expect(window.localStorage.getItem('nuvelo_attendance_audit_photos')).toBeNull();
  });
});
