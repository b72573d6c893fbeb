import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { MemoryRouter, useLocation } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useShellStore } from '../../core/shell/shellStore';
import type { Snapshot } from '../../core/snapshot';
import { useModuleStore } from '../../core/stores/moduleStore';
import { useProfileStore } from '../../core/stores/profileStore';
import { resetStoreWriter } from '../../core/stores/storeWriter';
import { fail, installFakeHost, ok } from '../../core/testing/fakeHost';
import { makeSnapshot } from '../../core/testing/snapshot';
import { useWorkspaceStore } from '../../core/workspaceStore';
import { OverviewScreen } from './OverviewScreen';
import { attendanceRow, employee, leave } from './testData';
import * as figures from './workforceFigures';

vi.mock('./workforceFigures', async (original) => {
  const actual = await original<typeof import('./workforceFigures')>();
  return { ...actual, workforceFigures: vi.fn(actual.workforceFigures) };
});

const today = '2026-03-04';

function snapshot(role = 'Administrator', change: Partial<Snapshot> = {}): Snapshot {
  const base = makeSnapshot({ role });
  return {
    ...base,
    today,
    employees: [
      employee('e1', { firstName: 'Amara', lastName: 'Perera & Sons', hireDate: '2025-03-04' }),
      employee('e2', { firstName: 'Nimal', lastName: 'Silva', department: 'Retail' }),
      employee('h1', { firstName: 'Kumari', lastName: 'Fernando', status: 'Onboarding', title: 'Cashier', shiftId: 's1', salary: 9_000_000 }),
    ],
    attendance: [attendanceRow('e1', today), attendanceRow('e2', '2026-03-03', 'Late')],
    leaves: [leave('e2', 'Pending', '2026-03-09', '2026-03-10')],
    ...change,
  };
}

let location = '';
function LocationProbe() {
  const current = useLocation();
  location = current.pathname + current.search;
  return null;
}

function renderOverview(data: Snapshot) {
  useWorkspaceStore.setState({ data, toast: null, backupView: false });
  return render(
    <MemoryRouter initialEntries={['/']}>
      <OverviewScreen />
      <LocationProbe />
    </MemoryRouter>,
  );
}

beforeEach(() => {
  resetStoreWriter();
  useModuleStore.getState().replaceList('onboarding', []);
  useProfileStore.setState({ profiles: {} });
  useShellStore.getState().set({ newEmployeeOpen: false });
  vi.mocked(figures.workforceFigures).mockClear();
});

afterEach(() => {
  vi.useRealTimers();
});

describe('overview dashboard', () => {
  it('shows today\'s figures, the banner line and the first anniversary', () => {
    installFakeHost(() => ok(null));
    renderOverview(snapshot());
    expect(screen.getByTestId('banner-date').textContent).toBe('Wednesday, March 4');
    expect(screen.getByTestId('banner-line').textContent).toBe('1 team member on duty · 0 on approved leave · 3 active in directory.');
    const figure = (label: string) => screen.getByText(label).closest('button')?.querySelector('.stat-figure')?.textContent;
    expect([figure('On duty today'), figure('On approved leave'), figure('Total active staff'), figure('Pending time-off')]).toEqual(['1', '0', '3', '1']);
    expect(screen.getByTestId('attendance-rate').textContent).toBe('33%');
    expect(screen.getByText('1 time-off request waiting for review.')).toBeTruthy();
    expect(screen.getByText('1st Work Anniversary · 1 yr at Nuvelo')).toBeTruthy();
    expect(screen.getByText('Today 🎉')).toBeTruthy();
    expect(screen.getByText('Annual leave · 1 day')).toBeTruthy();
    expect(screen.getByText('Mar 9 – Mar 10')).toBeTruthy();
  });

  it('shows the empty workspace line and empty cards', () => {
    installFakeHost(() => ok(null));
    renderOverview(snapshot('Administrator', { employees: [], attendance: [], leaves: [] }));
    expect(screen.getByTestId('banner-line').textContent).toBe('No team members logged in yet today.');
    expect(screen.getByText('Your story starts with your people')).toBeTruthy();
    expect(screen.getByText('All caught up!')).toBeTruthy();
    expect(screen.getByText('No upcoming celebrations scheduled for this month.')).toBeTruthy();
    expect(screen.getByText('All new hire onboarding checklists are complete.')).toBeTruthy();
    expect(screen.getByText('All requests reviewed')).toBeTruthy();
  });

  it('switches the trend between 7 and 14 days', () => {
    installFakeHost(() => ok(null));
    renderOverview(snapshot());
    expect(screen.getByTestId('trend-line').textContent).toBe('Thu – Wed · 2 total shifts recorded');
    const period = screen.getByRole('group', { name: 'Attendance chart period' });
    fireEvent.click(within(period).getByRole('button', { name: 'Last 14 days' }));
    expect(within(period).getByRole('button', { name: 'Last 14 days' }).getAttribute('aria-pressed')).toBe('true');
    expect(screen.getByTestId('trend-line').textContent).toBe('Thu – Wed · 2 total shifts recorded');
  });

  it('opens the directory searching for the encoded full name', () => {
    installFakeHost(() => ok(null));
    renderOverview(snapshot());
    fireEvent.click(screen.getByRole('button', { name: /Amara Perera & Sons/ }));
    expect(location).toBe('/employees?search=Amara%20Perera%20%26%20Sons');
  });

  it('marks a wish on screen only and says so', () => {
    const sent = installFakeHost(() => ok(null));
    renderOverview(snapshot());
    fireEvent.click(screen.getByRole('button', { name: 'Wish' }));
    expect(screen.getByRole('button', { name: 'Wished ✓' })).toBeTruthy();
    expect(useWorkspaceStore.getState().toast?.text).toBe('🎉 Sent warm wishes to Amara Perera & Sons!');
    expect(sent).toEqual([]);
  });

  it('recomputes nothing when only the clock ticks', () => {
    vi.useFakeTimers();
    installFakeHost(() => ok(null));
    renderOverview(snapshot());
    const calls = vi.mocked(figures.workforceFigures).mock.calls.length;
    const clock = screen.getByRole('button', { name: /^Real-time analog clock/ });
    const before = clock.getAttribute('aria-label');
    act(() => vi.advanceTimersByTime(65_000));
    expect(clock.getAttribute('aria-label')).not.toBe(before);
    expect(vi.mocked(figures.workforceFigures).mock.calls.length).toBe(calls);
  });
});

describe('roles', () => {
  it.each([
    ['Administrator', true],
    ['HR Manager', true],
    ['Attendance Officer', false],
    ['Auditor', false],
  ])('%s may add employees and work checklists: %s', (role, writes) => {
    installFakeHost(() => ok(null));
    renderOverview(snapshot(role));
    expect(screen.queryByRole('button', { name: 'Add employee' }) !== null).toBe(writes);
    const boxes = within(screen.getByRole('region', { name: 'Onboarding checklists' })).getAllByRole('checkbox');
    expect(boxes).toHaveLength(6);
    expect(boxes.every((box) => (box as HTMLInputElement).disabled === !writes)).toBe(true);
  });

  it('"Add employee" opens the shell\'s add dialog', () => {
    installFakeHost(() => ok(null));
    renderOverview(snapshot());
    fireEvent.click(screen.getByRole('button', { name: 'Add employee' }));
    expect(useShellStore.getState().newEmployeeOpen).toBe(true);
  });
});

describe('onboarding', () => {
  const done = (ids: string[]) =>
    ['t1', 't2', 't3', 't4', 't5', 't6'].map((id) => ({ id, title: `Task ${id}`, category: 'Legal', done: ids.includes(id), dueDate: 'Day 1' }));

  it('ticks a task of a hire without a stored record and says so once the store accepted it', async () => {
    const sent = installFakeHost(() => ok(null));
    renderOverview(snapshot());
    const box = screen.getByRole('checkbox', { name: 'Sign Employment Agreement & Company Handbook' });
    await act(async () => {
      fireEvent.click(box);
    });
    expect(useModuleStore.getState().onboarding[0]?.tasks.map((task) => task.done)).toEqual([false, true, false, false, false, false]);
    expect(sent.map((request) => request.method)).toEqual(['saveStore']);
    expect(useWorkspaceStore.getState().toast?.text).toBe('Completed task: "Sign Employment Agreement & Company Handbook"');
    expect(screen.getByText('17% Done')).toBeTruthy();
  });

  it('shows no success when the store refused the change', async () => {
    installFakeHost(() => fail('Your role does not have permission for this action'));
    renderOverview(snapshot());
    await act(async () => {
      fireEvent.click(screen.getByRole('checkbox', { name: 'Sign Employment Agreement & Company Handbook' }));
    });
    expect(useWorkspaceStore.getState().toast).toMatchObject({ error: true });
    expect(screen.getByText('0% Done')).toBeTruthy();
  });

  it('shows a broken stored checklist as the default one at 0 %', () => {
    installFakeHost(() => ok(null));
    useModuleStore.getState().replaceList('onboarding', [{ id: 'onboarding-h1', employeeId: 'h1', tasks: [] }]);
    renderOverview(snapshot());
    expect(screen.getByText('0% Done')).toBeTruthy();
    expect(screen.queryByText(/NaN/)).toBeNull();
    expect(screen.queryByRole('button', { name: 'Promote to Active Employee' })).toBeNull();
  });

  it.each([
    ['Administrator', 9_000_000],
    ['HR Manager', undefined],
  ])('as %s promotes a finished hire with the complete record', async (role, salary) => {
    let answer: (value: ReturnType<typeof ok>) => void = () => undefined;
    const sent = installFakeHost((method) => (method === 'saveEmployee' ? new Promise((resolve) => (answer = resolve)) : ok(null)));
    useModuleStore.getState().replaceList('onboarding', [{ id: 'onboarding-h1', employeeId: 'h1', tasks: done(['t1', 't2', 't3', 't4', 't5', 't6']) }]);
    const data = snapshot(role);
    renderOverview(data);
    const promote = screen.getByRole('button', { name: 'Promote to Active Employee' });
    fireEvent.click(promote);
    expect((promote as HTMLButtonElement).disabled).toBe(true);
    fireEvent.click(promote);
    const promoted = { ...data, employees: data.employees.map((item) => (item.id === 'h1' ? { ...item, status: 'Active' } : item)) };
    await act(async () => answer(ok(promoted)));
    const requests = sent.filter((request) => request.method === 'saveEmployee');
    expect(requests).toHaveLength(1);
    expect(requests[0]?.payload).toMatchObject({ id: 'h1', status: 'Active', shiftId: 's1' });
    expect((requests[0]?.payload as { salary?: number }).salary).toBe(salary);
    expect(useWorkspaceStore.getState().toast?.text).toBe('🎉 Kumari Fernando has completed onboarding and is now Active!');
    expect(screen.getByText('All new hire onboarding checklists are complete.')).toBeTruthy();
    expect(useModuleStore.getState().onboarding).toHaveLength(1);
  });

  it('keeps the checklist at 100 % when the promotion is refused', async () => {
    installFakeHost((method) => (method === 'saveEmployee' ? fail('Email already belongs to another employee') : ok(null)));
    useModuleStore.getState().replaceList('onboarding', [{ id: 'onboarding-h1', employeeId: 'h1', tasks: done(['t1', 't2', 't3', 't4', 't5', 't6']) }]);
    renderOverview(snapshot());
    await act(async () => {
      fireEvent.click(screen.getByRole('button', { name: 'Promote to Active Employee' }));
    });
    expect(useWorkspaceStore.getState().toast).toEqual({ text: 'Email already belongs to another employee', error: true });
    expect(screen.getByText('100% Done')).toBeTruthy();
  });
});
