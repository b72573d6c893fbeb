import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { Toast } from '../components/Toast';
import { outsideDesktopMessage } from '../request/hrRequest';
import { fail, installFakeHost, ok } from '../testing/fakeHost';
import { setSignInNotice } from '../session/signInNotice';
import { makeSnapshot } from '../testing/snapshot';
import { useWorkspaceStore } from '../workspaceStore';
import { WorkspaceErrorBoundary } from './ErrorBoundary';
import { SignIn } from './SignIn';
import { Splash } from './Splash';
import { WorkspaceRoot } from './WorkspaceRoot';

function renderRoot(path = '/') {
  return render(
    <MemoryRouter initialEntries={[path]}>
      <WorkspaceRoot />
    </MemoryRouter>,
  );
}

beforeEach(() => {
  useWorkspaceStore.setState({ data: null, toast: null });
});

describe('application shell', () => {
  it('shows the error page with the recovery pill and the Settings breadcrumb on an unknown route', () => {
    installFakeHost(() => ok(null));
    useWorkspaceStore.setState({ data: makeSnapshot() });
    renderRoot('/nowhere');
    expect(screen.getByText('Error · Workspace recovery')).toBeTruthy();
    expect(screen.getByText('Settings', { selector: '.breadcrumb strong' })).toBeTruthy();
  });

  it('shows the preview pill on /error-preview', () => {
    installFakeHost(() => ok(null));
    useWorkspaceStore.setState({ data: makeSnapshot() });
    renderRoot('/error-preview');
    expect(screen.getByText('Preview · Something went wrong')).toBeTruthy();
    expect(screen.getByText('Error preview', { selector: '.breadcrumb strong' })).toBeTruthy();
  });

  it.each([
    ['HR Manager', 'Expenses'],
    ['Administrator', 'Payroll'],
  ])('Ctrl+7 for an %s opens %s', (role, label) => {
    installFakeHost(() => ok(null));
    useWorkspaceStore.setState({ data: makeSnapshot({ role }) });
    renderRoot('/');
    fireEvent.keyDown(window, { key: '7', code: 'Digit7', ctrlKey: true });
    expect(screen.getByText(label, { selector: '.breadcrumb strong' })).toBeTruthy();
  });

  it('hides Payroll and Settings from an Auditor but shows the Audit trail', () => {
    installFakeHost(() => ok(null));
    useWorkspaceStore.setState({ data: makeSnapshot({ role: 'Auditor' }) });
    renderRoot('/');
    const nav = screen.getByRole('complementary');
    expect(within(nav).queryByText('Payroll')).toBeNull();
    expect(within(nav).queryByText('Settings')).toBeNull();
    expect(within(nav).getByText('Audit trail')).toBeTruthy();
    expect(within(nav).getByText('Auditor')).toBeTruthy();
  });

  it('opens the kiosk in its own window from the sidebar inside the desktop host', async () => {
    const sent = installFakeHost(() => ok(null));
    useWorkspaceStore.setState({ data: makeSnapshot() });
    renderRoot('/');
    fireEvent.click(screen.getByText('Punch Kiosk'));
    expect(sent).toContainEqual({ method: 'window', payload: { action: 'open_kiosk' } });
    await waitFor(() => expect(useWorkspaceStore.getState().toast?.text).toBe('Punch Kiosk opened in separate window'));
  });

  it('shows the kiosk over the main window when its own window cannot open', async () => {
    installFakeHost((method) => (method === 'window' ? fail('The window main does not exist') : ok(null)));
    useWorkspaceStore.setState({ data: makeSnapshot() });
    const { container } = renderRoot('/');
    fireEvent.click(screen.getByText('Punch Kiosk'));
    await waitFor(() => expect(container.querySelector('.kiosk-window')).not.toBeNull());
    expect(useWorkspaceStore.getState().toast).toBeNull();
  });

  it('leaves out a navigation group the role has nothing in', () => {
    installFakeHost(() => ok(null));
    useWorkspaceStore.setState({ data: makeSnapshot({ role: 'HR Manager' }) });
    renderRoot('/');
    expect(screen.queryByRole('navigation', { name: 'Organization' })).toBeNull();
    expect(screen.getByRole('navigation', { name: 'Workspace' })).toBeTruthy();
  });

  it('offers Reset My Password to every role from the sidebar profile', async () => {
    installFakeHost(() => ok(null));
    useWorkspaceStore.setState({ data: makeSnapshot({ role: 'Attendance Officer' }) });
    renderRoot('/');
    fireEvent.click(screen.getByRole('button', { name: 'Reset My Password' }));
    // The dialog's code loads on first use.
    const dialog = await screen.findByRole('dialog', { name: 'Reset My Password' }, { timeout: 10_000 });
    expect(within(dialog).getByLabelText('Current Password')).toBeTruthy();
  }, 15_000);

  it('keeps a window the punch kiosk holds at the kiosk, whatever route it starts on', () => {
    installFakeHost(() => ok(null));
    window.localStorage.setItem('nuvelo_kiosk_locked', '1');
    useWorkspaceStore.setState({ data: makeSnapshot() });
    const { container } = renderRoot('/employees');
    expect(container.querySelector('.kiosk-window')).not.toBeNull();
    expect(container.querySelector('.shell')).toBeNull();
    window.localStorage.removeItem('nuvelo_kiosk_locked');
  });

  it('shows the organization setup to an Administrator until it is complete, the shell to other roles', async () => {
    installFakeHost(() => ok(null));
    useWorkspaceStore.setState({ data: makeSnapshot({ setupComplete: false, role: 'HR Manager' }) });
    const view = renderRoot('/');
    expect(screen.getByText('All changes saved locally')).toBeTruthy();
    view.unmount();
    useWorkspaceStore.setState({ data: makeSnapshot({ setupComplete: false }) });
    renderRoot('/');
    expect(await screen.findByText('Register your organization')).toBeTruthy();
  });
});

describe('organization setup', () => {
  async function openSetup(respond: Parameters<typeof installFakeHost>[0]) {
    const sent = installFakeHost(respond);
    useWorkspaceStore.setState({ data: makeSnapshot({ setupComplete: false }) });
    renderRoot('/');
    await screen.findByText('Register your organization');
    return sent;
  }

  it('refuses a name of spaces and sends nothing', async () => {
    const sent = await openSetup(() => ok(null));
    fireEvent.change(screen.getByLabelText(/Legal Organization/), { target: { value: '   ' } });
    fireEvent.submit(screen.getByRole('button', { name: 'Complete Registration & Launch Workspace' }));
    expect(screen.getByRole('alert').textContent).toBe('Please provide your organization name.');
    expect(sent.filter((request) => request.method === 'settings')).toEqual([]);
  });

  it('shows the service refusal in the banner and stays; success opens the shell', async () => {
    let refuse = true;
    const sent = await openSetup((method, payload) => {
      if (method !== 'settings') return ok(null);
      if (refuse) return fail('companyPhone: enter 6–40 characters');
      return ok({ ...makeSnapshot(), settings: { ...makeSnapshot().settings, ...(payload as object) } });
    });
    fireEvent.change(screen.getByLabelText(/Contact Phone Number/), { target: { value: ' 12-34 ' } });
    fireEvent.change(screen.getByLabelText(/Office \/ Headquarters/), { target: { value: 'Colombo' } });
    fireEvent.submit(screen.getByRole('button', { name: 'Complete Registration & Launch Workspace' }));
    expect((await screen.findByRole('alert')).textContent).toBe('companyPhone: enter 6–40 characters');
    const payload = sent.find((request) => request.method === 'settings')?.payload as Record<string, unknown>;
    expect(payload).toMatchObject({
      company: 'Acme Lanka',
      companyPhone: '12-34',
      companyAddress: 'Colombo',
      companyRegistrationNo: '',
      organizationSetupComplete: true,
    });
    refuse = false;
    fireEvent.submit(screen.getByRole('button', { name: 'Complete Registration & Launch Workspace' }));
    expect(await screen.findByText('All changes saved locally')).toBeTruthy();
  });
});

describe('sign-in screen', () => {
  function renderSignIn() {
    return render(
      <MemoryRouter>
        <SignIn />
      </MemoryRouter>,
    );
  }

  it('outside the desktop host shows why in the alert', async () => {
    renderSignIn();
    expect((await screen.findByRole('alert')).textContent).toBe(outsideDesktopMessage);
  });

  it('shows a wrong password in the alert and no toast', async () => {
    installFakeHost((method) => (method === 'boot' ? ok({ initialized: true, version: '1.0.0' }) : fail('Email or password is incorrect')));
    renderSignIn();
    await screen.findByText('Welcome back.');
    fireEvent.change(screen.getByLabelText('Email address'), { target: { value: 'ada@acme.lk' } });
    fireEvent.change(screen.getByPlaceholderText('Enter your password'), { target: { value: 'nope' } });
    fireEvent.click(screen.getByRole('button', { name: /Sign in to workspace/ }));
    expect((await screen.findByRole('alert')).textContent).toBe('Email or password is incorrect');
    expect(screen.queryByRole('status')).toBeNull();
  });

  it('shows a one-time notice as status until the next sign-in is submitted', async () => {
    installFakeHost((method) => (method === 'boot' ? ok({ initialized: true, version: '1.0.0' }) : fail('Email or password is incorrect')));
    setSignInNotice('Workspace restored. Sign in with the restored account.');
    renderSignIn();
    expect((await screen.findByRole('status')).textContent).toBe('Workspace restored. Sign in with the restored account.');
    fireEvent.change(screen.getByLabelText('Email address'), { target: { value: 'ada@acme.lk' } });
    fireEvent.change(screen.getByPlaceholderText('Enter your password'), { target: { value: 'nope' } });
    fireEvent.click(screen.getByRole('button', { name: /Sign in to workspace/ }));
    await screen.findByRole('alert');
    expect(screen.queryByRole('status')).toBeNull();
  });

  it('validates the sign-up form before sending', async () => {
    const sent = installFakeHost(() => ok({ initialized: false, version: '1.0.0' }));
    renderSignIn();
    await screen.findByText('Create workspace.');
    fireEvent.change(screen.getByLabelText('Work email'), { target: { value: 'ada@acme' } });
    fireEvent.change(screen.getByPlaceholderText('Create a strong password'), { target: { value: '12345' } });
    fireEvent.change(screen.getByPlaceholderText('Confirm your password'), { target: { value: '123456' } });
    fireEvent.click(screen.getByRole('button', { name: /Create account and workspace/ }));
    expect(await screen.findByText('Use at least 6 characters')).toBeTruthy();
    expect(screen.getByText('Passwords do not match')).toBeTruthy();
    expect(sent.map((request) => request.method)).toEqual(['boot']);
    fireEvent.change(screen.getByPlaceholderText('Confirm your password'), { target: { value: '' } });
    fireEvent.click(screen.getByRole('button', { name: /Create account and workspace/ }));
    expect(await screen.findByText('Please confirm your password')).toBeTruthy();
  });
});

describe('splash screen', () => {
  afterEach(() => vi.useRealTimers());

  it('steps through its status texts and hands over once when skipped', async () => {
    vi.useFakeTimers();
    const sent = installFakeHost(
      (method) => ok(method === 'boot' ? { initialized: true, version: '1.0.0' } : null),
      'splashscreen',
    );
    const onFinished = vi.fn();
    render(<Splash onFinished={onFinished} />);
    await act(async () => undefined);
    expect(screen.getByRole('status').textContent).toBe('Starting your desktop workspace...');
    // The version is the program's own, never a number written into the page.
    await act(async () => undefined);
    expect(screen.getByText('Version 1.0.0')).toBeTruthy();
    await act(async () => vi.advanceTimersByTime(2_000));
    expect(screen.getByRole('status').textContent).toBe('Connecting local SQLite engine...');
    await act(async () => vi.advanceTimersByTime(4_000));
    expect(screen.getByRole('status').textContent).toBe('Workforce telemetry ready. Welcome.');
    fireEvent.keyDown(window, { key: 'Escape' });
    fireEvent.click(screen.getByTitle('Skip to workspace'));
    await act(async () => vi.advanceTimersByTime(219));
    expect(onFinished).not.toHaveBeenCalled();
    await act(async () => vi.advanceTimersByTime(1));
    await act(async () => vi.advanceTimersByTime(50));
    await act(async () => vi.advanceTimersByTime(5_000));
    expect(onFinished).toHaveBeenCalledOnce();
    const actions = sent.filter((request) => request.method === 'window').map((request) => (request.payload as { action: string }).action);
    expect(actions).toEqual(['show', 'close_splashscreen', 'show']);
  });
});

describe('error boundary', () => {
  it('shows the failure on the error page and logs it', () => {
    const log = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const Broken = () => {
      throw new Error('Employee list is unreadable');
    };
    render(
      <WorkspaceErrorBoundary>
        <Broken />
      </WorkspaceErrorBoundary>,
    );
    expect(screen.getByText('Employee list is unreadable')).toBeTruthy();
    expect(screen.getByText('A small pause. A fresh start.')).toBeTruthy();
    expect(log.mock.calls.some(([first]) => first === 'Workspace Render Error:')).toBe(true);
    log.mockRestore();
  });
});

describe('toast', () => {
  it('dismisses from its close button', () => {
    useWorkspaceStore.getState().notify('Saved', false);
    render(<Toast />);
    expect(screen.getByRole('status').className).toBe('toast');
    fireEvent.click(screen.getByLabelText('Dismiss notification'));
    expect(useWorkspaceStore.getState().toast).toBeNull();
    return waitFor(() => expect(screen.queryByRole('status')).toBeNull());
  });
});
