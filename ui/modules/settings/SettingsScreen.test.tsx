import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useLocation, useNavigationType } from 'react-router';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { Toast } from '../../core/components/Toast';
import { useSignInNotice } from '../../core/session/signInNotice';
import type { Snapshot } from '../../core/snapshot';
import { fail, installFakeHost, ok } from '../../core/testing/fakeHost';
import { makeSnapshot } from '../../core/testing/snapshot';
import { useWorkspaceStore } from '../../core/workspaceStore';
import { SettingsScreen } from './SettingsScreen';

function LocationProbe() {
  const location = useLocation();
  return <span data-testid="location">{`${useNavigationType()} ${location.pathname}${location.search}`}</span>;
}

function renderAt(path: string) {
  return render(
    <MemoryRouter initialEntries={[path]}>
      <Routes>
        <Route path="*" element={<SettingsScreen />} />
      </Routes>
      <LocationProbe />
      <Toast />
    </MemoryRouter>,
  );
}

function withUsers(snapshot: Snapshot, me: Partial<Snapshot['user']> = {}): Snapshot {
  const primary = { id: 'u1', name: 'Ada Lovelace', email: 'ada@acme.lk', role: 'Administrator', isPrimary: true };
  const other = { id: 'u2', name: 'Grace Hopper', email: 'grace@acme.lk', role: 'HR Manager', isPrimary: false };
  const second = { id: 'u3', name: 'Alan Turing', email: 'alan@acme.lk', role: 'Administrator', isPrimary: false };
  return { ...snapshot, user: { ...snapshot.user, ...me }, users: [primary, other, second] };
}

// Whole settings tabs render in each case; jsdom is slow on a busy machine.
vi.setConfig({ testTimeout: 30_000 });
window.scrollTo = () => undefined;

beforeEach(() => {
  useWorkspaceStore.setState({ data: null, toast: null, backupView: false });
});

describe('settings frame', () => {
  it.each(['/settings', '/getting-started', '/user-guide'])('shows an HR Manager the restricted card on %s', (path) => {
    installFakeHost(() => ok(null));
    useWorkspaceStore.setState({ data: makeSnapshot({ role: 'HR Manager' }) });
    renderAt(path);
    expect(screen.getByText('Organization settings are restricted')).toBeTruthy();
    expect(screen.queryByRole('navigation', { name: 'Settings sections' })).toBeNull();
  });

  it('opens the tab of the query and replaces the history entry when another is chosen', () => {
    installFakeHost(() => ok(null));
    useWorkspaceStore.setState({ data: makeSnapshot() });
    renderAt('/settings?tab=kiosk');
    expect(screen.getByText('Kiosk Station & Attendance Security')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Company profile' }));
    expect(screen.getByTestId('location').textContent).toBe('REPLACE /settings?tab=general');
    expect(screen.getByRole('button', { name: 'Company profile' }).getAttribute('aria-current')).toBe('page');
    expect(screen.getByLabelText('Organization name')).toBeTruthy();
  });

  it('saves the whole record with the form and the working state, and says so', async () => {
    const stored = { ...makeSnapshot().settings, companyLogo: 'data:image/png;base64,AAAA', organizationSetupComplete: true, companyAddress: 'HQ', companyPhone: '+94 11 234 5678' };
    const sent = installFakeHost((method, payload) => ok(method === 'settings' ? { ...makeSnapshot(), settings: payload } : null));
    useWorkspaceStore.setState({ data: { ...makeSnapshot(), settings: stored } });
    renderAt('/settings?tab=attendance');
    fireEvent.click(screen.getByRole('button', { name: '45 mins (Lunch)' }));
    fireEvent.click(screen.getByRole('button', { name: 'Company profile' }));
    fireEvent.change(screen.getByLabelText('Organization name'), { target: { value: ' Acme Holdings ' } });
    fireEvent.click(screen.getByRole('button', { name: 'Save workspace preferences' }));
    await screen.findByText('Workspace preferences updated successfully');
    const payload = sent.find((request) => request.method === 'settings')?.payload as Record<string, unknown>;
    expect(payload).toMatchObject({
      company: 'Acme Holdings',
      companyLogo: 'data:image/png;base64,AAAA',
      organizationSetupComplete: true,
      autoDeductBreakMinutes: 45,
      companyAddress: 'HQ',
    });
    expect((payload.holidays as unknown[]).length).toBe(8);
  });

  it('shows the service refusal and no success toast', async () => {
    installFakeHost((method) => (method === 'settings' ? fail('Currency cannot change after salary or payroll amounts exist') : ok(null)));
    const snapshot = makeSnapshot();
    useWorkspaceStore.setState({ data: { ...snapshot, settings: { ...snapshot.settings, companyPhone: '+94 11 234 5678' } } });
    renderAt('/settings');
    fireEvent.change(screen.getByLabelText('Currency (ISO code)'), { target: { value: 'USD' } });
    fireEvent.click(screen.getByRole('button', { name: 'Save workspace preferences' }));
    expect((await screen.findByRole('alert')).textContent).toContain('Currency cannot change after salary or payroll amounts exist');
    expect(screen.queryByText('Workspace preferences updated successfully')).toBeNull();
  });
});

describe('account & security', () => {
  it('protects the primary account and leaves one\'s own password to Reset My Password', () => {
    installFakeHost(() => ok(null));
    useWorkspaceStore.setState({ data: withUsers(makeSnapshot()) });
    renderAt('/settings?tab=users');
    const list = screen.getByRole('list', { name: 'Workspace users' });
    const ada = within(list).getByRole('listitem', { name: 'Ada Lovelace' });
    expect(within(ada).queryByRole('button', { name: 'Delete' })).toBeNull();
    expect(within(ada).getByText('Primary Admin')).toBeTruthy();
    fireEvent.click(within(ada).getByRole('button', { name: 'Update credentials' }));
    const dialog = screen.getByRole('dialog', { name: 'Update User Credentials' });
    expect(within(dialog).getByLabelText('Role (Primary Administrator · Locked)')).toBeTruthy();
    expect(within(dialog).queryByLabelText(/New password/)).toBeNull();
    expect(within(dialog).getByText('Use Reset My Password to change your own password.')).toBeTruthy();
  });

  it('gives a secondary administrator disabled Delete buttons', () => {
    installFakeHost(() => ok(null));
    useWorkspaceStore.setState({ data: withUsers(makeSnapshot(), { id: 'u3', name: 'Alan Turing', isPrimary: false }) });
    renderAt('/settings?tab=users');
    const grace = screen.getByRole('listitem', { name: 'Grace Hopper' });
    const remove = within(grace).getByRole('button', { name: 'Delete' }) as HTMLButtonElement;
    expect(remove.disabled).toBe(true);
    expect(remove.title).toBe('Only the primary workspace administrator has delete access');
    expect(screen.getByText('Workspace Administrator Management')).toBeTruthy();
  });

  it('refuses a short first password in the dialog without sending it', async () => {
    const sent = installFakeHost(() => ok(null));
    useWorkspaceStore.setState({ data: withUsers(makeSnapshot()) });
    renderAt('/settings?tab=users');
    fireEvent.click(screen.getByRole('button', { name: 'Add user' }));
    const dialog = screen.getByRole('dialog', { name: 'Welcome someone to the workspace' });
    fireEvent.change(within(dialog).getByLabelText('Full name'), { target: { value: 'New Person' } });
    fireEvent.change(within(dialog).getByLabelText('Email'), { target: { value: 'new@acme.lk' } });
    fireEvent.change(within(dialog).getByLabelText('Password'), { target: { value: '12345' } });
    fireEvent.submit(within(dialog).getByRole('button', { name: 'Create account' }));
    expect((await screen.findByRole('alert')).textContent).toContain('Use at least 6 characters');
    expect(sent.some((request) => request.method === 'createUser')).toBe(false);
    expect(screen.getByRole('dialog', { name: 'Welcome someone to the workspace' })).toBeTruthy();
  });
});

describe('backups & recovery', () => {
  it('signs the window out after a restore and leaves the notice for the sign-in screen', async () => {
    installFakeHost((method) => ok(method === 'restore' ? { saved: true } : null));
    useWorkspaceStore.setState({ data: makeSnapshot() });
    renderAt('/settings?tab=data');
    fireEvent.click(screen.getByRole('button', { name: 'Restore SQLite' }));
    await waitFor(() => expect(useWorkspaceStore.getState().data).toBeNull());
    expect(useSignInNotice.getState().notice).toBe('Workspace restored. Sign in with the restored account.');
  });

  it('says nothing when the dialog was cancelled and shows a failure', async () => {
    let reply = ok({ saved: false });
    installFakeHost(() => reply);
    useWorkspaceStore.setState({ data: makeSnapshot() });
    renderAt('/settings?tab=data');
    fireEvent.click(screen.getByRole('button', { name: 'Back up now' }));
    await waitFor(() => expect((screen.getByRole('button', { name: 'Back up now' }) as HTMLButtonElement).disabled).toBe(false));
    expect(screen.queryByRole('status')).toBeNull();
    reply = fail('Choose a backup location outside the live database');
    fireEvent.click(screen.getByRole('button', { name: 'Back up now' }));
    expect((await screen.findByRole('alert')).textContent).toContain('Choose a backup location outside the live database');
  });
});

describe('software updates', () => {
  it('shows the program version, the server notes as text and treats "nothing to install" as up to date', async () => {
    installFakeHost((method) => {
      if (method === 'boot') return ok({ initialized: true, version: '1.0.0' });
      if (method === 'checkForUpdates') {
        return ok({ currentVersion: '1.0.0', available: true, version: '1.1.0', notes: '<b>Faster</b> payroll', checkedAt: '' });
      }
      if (method === 'installUpdate') return ok({ installed: false });
      return ok(null);
    });
    useWorkspaceStore.setState({ data: makeSnapshot() });
    renderAt('/settings?tab=updates');
    await screen.findByText(/Current Version: v1\.0\.0 \(STABLE Channel\)/);
    fireEvent.click(screen.getByRole('button', { name: 'Check for Updates' }));
    await screen.findByText('New Update Available: Nuvelo HR v1.1.0');
    expect(screen.getByText('<b>Faster</b> payroll')).toBeTruthy();
    expect(screen.getByText('Current: v1.0.0 → Recommended: v1.1.0')).toBeTruthy();
    expect(screen.queryByText(/18\.4 MB/)).toBeNull();
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Download & Install Now' })));
    await screen.findByText("You're Running the Latest Version");
    expect(screen.getByRole('status').textContent).toContain('Nuvelo HR is already running the latest version (v1.0.0).');
  });

  it('reports an unreachable server', async () => {
    installFakeHost((method) => (method === 'checkForUpdates' ? fail('Connection refused') : ok({ initialized: true, version: '1.0.0' })));
    useWorkspaceStore.setState({ data: makeSnapshot() });
    renderAt('/settings?tab=updates');
    fireEvent.click(screen.getByRole('button', { name: 'Check for Updates' }));
    expect((await screen.findByRole('alert')).textContent).toContain('Could not reach update server: Connection refused');
  });
});
