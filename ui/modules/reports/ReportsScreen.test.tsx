import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { beforeEach, describe, expect, it } from 'vitest';
import type { Envelope } from '../../core/host';
import { fail, installFakeHost, ok } from '../../core/testing/fakeHost';
import { useWorkspaceStore } from '../../core/workspaceStore';
import { employee, run, workspace } from '../payroll/testData';
import { ReportsScreen } from './ReportsScreen';

const cardNames = () => screen.getAllByRole('heading', { level: 3 }).map((heading) => heading.textContent);
const card = (name: string) => screen.getByRole('article', { name });
const exportOf = (name: string) => within(card(name)).getByRole('button', { name: 'Export report' });

beforeEach(() => useWorkspaceStore.setState({ data: null, toast: null }));

describe('reports screen', () => {
  it.each([
    ['Administrator', ['Employee directory', 'Attendance register', 'Leave history', 'Payroll summary', 'Audit history'], true],
    ['HR Manager', ['Employee directory', 'Attendance register', 'Leave history'], true],
    ['Auditor', ['Employee directory', 'Attendance register', 'Leave history', 'Audit history'], true],
    ['Attendance Officer', ['Employee directory', 'Attendance register', 'Leave history'], false],
  ])('an %s sees %j, export enabled: %s', (role, names, enabled) => {
    useWorkspaceStore.setState({ data: workspace({ role }) });
    const view = render(<ReportsScreen />);
    expect(view.container.querySelector('[data-screen="reports"]')).toBeTruthy();
    expect(cardNames()).toEqual(names);
    for (const name of names) expect(exportOf(name).hasAttribute('disabled')).toBe(!enabled);
  });

  it('counts whole snapshot lists whatever the department, and offers each department once, archived included', () => {
    const data = workspace({
      employees: [
        employee('a', { department: 'Sales' }),
        employee('b', { department: 'Finance' }),
        employee('c', { department: 'Sales' }),
        employee('d', { department: 'Legal', status: 'Archived' }),
        employee('e', { department: '' }),
      ],
      payroll: [run('r1', '2026-01'), run('r2', '2026-02')],
    });
    useWorkspaceStore.setState({ data });
    render(<ReportsScreen />);
    const select = screen.getByLabelText('Report department') as HTMLSelectElement;
    expect([...select.options].map((option) => [option.value, option.textContent])).toEqual([
      ['', 'All departments'],
      ['Sales', 'Sales'],
      ['Finance', 'Finance'],
      ['Legal', 'Legal'],
    ]);
    fireEvent.change(select, { target: { value: 'Legal' } });
    expect(within(card('Employee directory')).getByText('5 total records')).toBeTruthy();
    expect(within(card('Payroll summary')).getByText('2 total records')).toBeTruthy();
  });

  it('sends the department only with the reports it narrows', async () => {
    const sent = installFakeHost(() => ok({ saved: true }));
    useWorkspaceStore.setState({ data: workspace({ employees: [employee('a', { department: 'Finance' })] }) });
    render(<ReportsScreen />);
    fireEvent.change(screen.getByLabelText('Report department'), { target: { value: 'Finance' } });
    for (const name of ['Employee directory', 'Attendance register', 'Leave history', 'Payroll summary', 'Audit history']) {
      fireEvent.click(exportOf(name));
      await waitFor(() => expect(exportOf(name).hasAttribute('disabled')).toBe(false));
    }
    expect(sent.map((request) => request.payload)).toEqual([
      { type: 'employees', department: 'Finance' },
      { type: 'attendance', department: 'Finance' },
      { type: 'leave', department: 'Finance' },
      { type: 'payroll' },
      { type: 'audit' },
    ]);
    expect(useWorkspaceStore.getState().toast).toEqual({ text: 'Your report has been exported', error: false });
  });

  it('keeps each card busy on its own and reports each outcome', async () => {
    const pending: ((envelope: Envelope) => void)[] = [];
    installFakeHost(() => new Promise((resolve) => pending.push(resolve)));
    useWorkspaceStore.setState({ data: workspace() });
    render(<ReportsScreen />);
    fireEvent.click(exportOf('Employee directory'));
    fireEvent.click(exportOf('Employee directory'));
    expect(exportOf('Employee directory').hasAttribute('disabled')).toBe(true);
    expect(exportOf('Leave history').hasAttribute('disabled')).toBe(false);
    fireEvent.click(exportOf('Leave history'));
    expect(pending).toHaveLength(2);
    await act(async () => pending[0]?.(ok({ saved: false })));
    expect(useWorkspaceStore.getState().toast).toBeNull();
    expect(exportOf('Employee directory').hasAttribute('disabled')).toBe(false);
    expect(exportOf('Leave history').hasAttribute('disabled')).toBe(true);
    await act(async () => pending[1]?.(fail('There are no records to export for these filters')));
    expect(useWorkspaceStore.getState().toast).toEqual({ text: 'There are no records to export for these filters', error: true });
  });
});
