import { fireEvent, render, screen, within } from '@testing-library/react';
import { beforeEach, describe, expect, it } from 'vitest';
import type { AuditEntry } from '../../core/snapshot';
import { useWorkspaceStore } from '../../core/workspaceStore';
import { workspace } from '../payroll/testData';
import { AuditScreen } from './AuditScreen';

const entry = (id: number, createdAt: string, change: Partial<AuditEntry> = {}): AuditEntry => ({
  id,
  action: 'Employee saved',
  detail: `Employee ${id}`,
  actor: 'Ada Lovelace',
  createdAt,
  ...change,
});

const table = () => screen.getByRole('table', { name: 'Audit trail' });
const column = (index: number) =>
  within(table())
    .getAllByRole('row')
    .slice(1)
    .map((row) => row.querySelectorAll('td')[index]?.textContent);

// Newer engines put a narrow no-break space before AM/PM, Chromium 102 a plain one.
const times = () => column(3).map((text) => text?.replace('\u202f', ' '));

beforeEach(() => useWorkspaceStore.setState({ data: null, toast: null }));

describe('audit trail screen', () => {
  it.each(['HR Manager', 'Attendance Officer'])('is restricted for an %s', (role) => {
    useWorkspaceStore.setState({ data: workspace({ role, audit: [entry(1, '2026-03-02T10:00:00.000Z')] }) });
    render(<AuditScreen />);
    expect(screen.getByText('Audit access is restricted')).toBeTruthy();
    expect(screen.queryByRole('table')).toBeNull();
  });

  it('shows an Auditor the table with the export', () => {
    useWorkspaceStore.setState({ data: workspace({ role: 'Auditor', audit: [entry(1, '2026-03-02T10:00:00.000Z')] }) });
    const view = render(<AuditScreen />);
    expect(view.container.querySelector('[data-screen="audit"]')).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Export audit' })).toBeTruthy();
    expect(screen.getByText('Latest 200 events')).toBeTruthy();
    expect(column(2)).toEqual(['Ada Lovelace']);
  });

  it('writes times in the workspace zone, crossing midnight, and in marked UTC for a zone the engine lacks', () => {
    const data = workspace({ audit: [entry(1, '2026-03-02T23:30:00.000Z'), entry(2, '2026-03-02T09:59:00.000Z')] });
    useWorkspaceStore.setState({ data });
    const view = render(<AuditScreen />);
    expect(times()).toEqual(['Mar 3, 2026, 5:00 AM', 'Mar 2, 2026, 3:29 PM']);
    view.unmount();
    useWorkspaceStore.setState({ data: { ...data, settings: { ...data.settings, timezone: 'Mars/Olympus_Mons' } } });
    render(<AuditScreen />);
    expect(times()).toEqual(['Mar 2, 2026, 11:30 PM UTC', 'Mar 2, 2026, 9:59 AM UTC']);
  });

  it('sorts When by the instant (ties by number) and the text columns by text', () => {
    const audit = [
      entry(4, '2026-03-02T10:05:00.000Z', { action: 'b' }),
      entry(3, '2026-03-02T09:59:00.000Z', { action: 'C' }),
      entry(2, '2026-03-01T23:00:00.000Z', { action: 'a' }),
      entry(1, '2026-03-02T09:59:00.000Z', { action: 'd' }),
    ];
    useWorkspaceStore.setState({ data: workspace({ audit, settings: { ...workspace().settings, timezone: 'UTC' } }) });
    render(<AuditScreen />);
    expect(column(1)).toEqual(['Employee 4', 'Employee 3', 'Employee 2', 'Employee 1']);
    fireEvent.click(screen.getByRole('button', { name: 'When' }));
    expect(column(1)).toEqual(['Employee 2', 'Employee 1', 'Employee 3', 'Employee 4']);
    fireEvent.click(screen.getByRole('button', { name: 'When' }));
    expect(column(1)).toEqual(['Employee 4', 'Employee 3', 'Employee 1', 'Employee 2']);
    fireEvent.click(screen.getByRole('button', { name: 'Action' }));
    expect(column(0)).toEqual(['a', 'b', 'C', 'd']);
  });

  it('searches action, actor and detail in any letter case and returns to the first page', () => {
    const audit = Array.from({ length: 12 }, (_, i) =>
      entry(12 - i, `2026-03-02T10:${String(59 - i).padStart(2, '0')}:00.000Z`, i % 3 === 0 ? { action: 'Payroll prepared', detail: '2026-03' } : {}),
    );
    audit.push(entry(0, '2026-03-01T10:00:00.000Z', { actor: 'Grace PAYROLL Officer' }));
    useWorkspaceStore.setState({ data: workspace({ audit }) });
    render(<AuditScreen />);
    fireEvent.click(screen.getByLabelText('Next page'));
    expect(screen.getByText('13 records · Page 2 of 2')).toBeTruthy();
    const search = screen.getByRole('searchbox', { name: 'Search audit' });
    fireEvent.change(search, { target: { value: 'pAyRoLl' } });
    expect(screen.getByText('5 records · Page 1 of 1')).toBeTruthy();
    fireEvent.change(search, { target: { value: 'grace' } });
    expect(column(2)).toEqual(['Grace PAYROLL Officer']);
    fireEvent.change(search, { target: { value: 'nothing like it' } });
    expect(screen.getByText('No matching records')).toBeTruthy();
  });
});
