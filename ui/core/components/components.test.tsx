import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import type { ColumnDef } from '@tanstack/react-table';
import { useState } from 'react';
import { describe, expect, it } from 'vitest';
import type { Employee } from '../snapshot';
import { useWorkspaceStore } from '../workspaceStore';
import { avatarTone, initials } from './Avatar';
import { ConfirmHost, confirmAction } from './ConfirmDialog';
import { EmployeePicker } from './EmployeePicker';
import { FormField } from './FormField';
import { matchesSearch, SearchBox } from './SearchBox';
import { Toast } from './Toast';
import { DataTable } from './DataTable';
import { badgeTone } from './StatusBadge';

interface Row {
  name: string;
}

const columns: ColumnDef<Row, unknown>[] = [{ id: 'name', header: 'Name', accessorFn: (row) => row.name }];

describe('data table', () => {
  it('pages eight rows at a time and sorts by a column', () => {
    const rows = Array.from({ length: 9 }, (_, i) => ({ name: `Person ${9 - i}` }));
    render(<DataTable rows={rows} columns={columns} />);
    expect(screen.getByText('9 records · Page 1 of 2')).toBeTruthy();
    expect(screen.getAllByRole('row')).toHaveLength(1 + 8);
    fireEvent.click(screen.getByLabelText('Next page'));
    expect(screen.getByText('9 records · Page 2 of 2')).toBeTruthy();
    expect(screen.getAllByRole('row')).toHaveLength(1 + 1);
    expect(screen.getByLabelText('Next page').hasAttribute('disabled')).toBe(true);
    fireEvent.click(screen.getByRole('button', { name: 'Name' }));
    expect(screen.getByText('9 records · Page 1 of 2')).toBeTruthy();
    expect(screen.getAllByRole('cell')[0]?.textContent).toBe('Person 1');
  });

  it('returns to the first page when its reset key changes, keeping the sort', () => {
    const rows = Array.from({ length: 20 }, (_, i) => ({ name: `Person ${String(i).padStart(2, '0')}` }));
    const view = render(<DataTable rows={rows} columns={columns} pageResetKey="" />);
    fireEvent.click(screen.getByRole('button', { name: 'Name' }));
    fireEvent.click(screen.getByRole('button', { name: 'Name' }));
    fireEvent.click(screen.getByLabelText('Next page'));
    expect(screen.getByText('20 records · Page 2 of 3')).toBeTruthy();
    view.rerender(<DataTable rows={rows.slice(1)} columns={columns} pageResetKey="1" />);
    expect(screen.getByText('19 records · Page 1 of 3')).toBeTruthy();
    expect(screen.getAllByRole('cell')[0]?.textContent).toBe('Person 19');
  });

  it('shows the empty state without rows', () => {
    render(<DataTable rows={[]} columns={columns} />);
    expect(screen.getByText('No matching records')).toBeTruthy();
    expect(screen.getByText('Try a different filter or add your first record.')).toBeTruthy();
  });
});

describe('avatar and status badge', () => {
  it.each([
    ['Ada Lovelace', 'AL'],
    ['Ada  King Lovelace', 'AK'],
    ['cher', 'C'],
  ])('initials of %j are %s', (name, expected) => {
    expect(initials(name)).toBe(expected);
  });

  it('picks the disc colour from the sum of character codes', () => {
    // "AB": 65 + 66 = 131, 131 % 5 = 1 → peach.
    expect(avatarTone('AB')).toBe('peach');
    expect(avatarTone('')).toBe('lavender');
  });

  it.each([
    ['Active', 'green'],
    ['Clocked in', 'green'],
    ['Locked', 'green'],
    ['Late', 'amber'],
    ['Onboarding', 'amber'],
    ['Archived', 'neutral'],
    ['Absent', 'neutral'],
    ['Reimbursed', 'violet'],
  ])('%s is %s', (text, tone) => {
    expect(badgeTone(text)).toBe(tone);
  });
});

describe('form field', () => {
  it('names its control by the visible label and describes it by the error', () => {
    render(
      <FormField label="Work email" error="Enter a valid e-mail">
        <input name="email" />
      </FormField>,
    );
    const input = screen.getByLabelText('Work email');
    expect(input.getAttribute('name')).toBe('email');
    expect(input.getAttribute('aria-invalid')).toBe('true');
    expect(document.getElementById(input.getAttribute('aria-describedby') ?? '')?.textContent).toBe('Enter a valid e-mail');
  });
});

describe('employee picker', () => {
  const people = [
    { id: 'e1', code: 'EMP-0001', firstName: 'Nimal', lastName: 'Perera', department: 'Finance', title: 'Accountant', status: 'Active' },
    { id: 'e2', code: 'EMP-0002', firstName: 'Ayesha', lastName: 'Silva', department: '', title: '', status: 'Onboarding' },
    { id: 'e3', code: 'EMP-0003', firstName: 'Old', lastName: 'Timer', department: 'Finance', title: 'Clerk', status: 'Archived' },
  ] as unknown as Employee[];

  function Picker() {
    const [value, setValue] = useState('');
    return (
      <form>
        <FormField label="Employee">
          <EmployeePicker employees={people} value={value} onChange={setValue} />
        </FormField>
      </form>
    );
  }

  it('lists active people matching name, code, department or title and picks the first on Enter', () => {
    const { container } = render(<Picker />);
    const box = screen.getByLabelText('Employee');
    fireEvent.focus(box);
    expect(screen.getAllByRole('option').map((option) => option.textContent)).toEqual([
      'NPNimal PereraAccountant · Finance (EMP-0001)',
      'ASAyesha SilvaTeam Member · General (EMP-0002)',
    ]);
    fireEvent.change(box, { target: { value: '  FINANCE ' } });
    expect(screen.getAllByRole('option')).toHaveLength(1);
    fireEvent.keyDown(box, { key: 'Enter' });
    expect(container.querySelector<HTMLInputElement>('input[name="employeeId"]')?.value).toBe('e1');
    expect(box.getAttribute('placeholder')).toBe('Nimal Perera · EMP-0001 (Finance)');

    fireEvent.change(box, { target: { value: 'zzz' } });
    expect(screen.getByText('No employees found matching "zzz"')).toBeTruthy();
    fireEvent.click(screen.getByLabelText('Clear employee selection'));
    expect(container.querySelector<HTMLInputElement>('input[name="employeeId"]')?.value).toBe('');
  });
});

describe('employee picker options', () => {
  const people = [
    { id: 'e1', code: 'EMP-0001', firstName: 'Nimal', lastName: 'Perera', email: 'nimal@acme.lk', department: 'Finance', title: 'Accountant', status: 'Active' },
    { id: 'e2', code: 'EMP-0002', firstName: 'Ayesha', lastName: 'Silva', email: 'ayesha@acme.lk', department: 'Sales', title: 'Lead', status: 'Active' },
  ] as unknown as Employee[];

  it('matches e-mail only when asked and tags the employees it is told to', () => {
    render(
      <FormField label="Employee">
        <EmployeePicker employees={people} value="" onChange={() => {}} matchEmail tagOf={(employee) => (employee.id === 'e2' ? 'Custom' : undefined)} />
      </FormField>,
    );
    const box = screen.getByLabelText('Employee');
    fireEvent.change(box, { target: { value: 'ayesha@' } });
    expect(screen.getAllByRole('option').map((option) => option.textContent)).toEqual(['ASAyesha SilvaCustomLead · Sales (EMP-0002)']);
    cleanup();
    render(<EmployeePicker employees={people} value="" onChange={() => {}} />);
    fireEvent.change(screen.getByRole('combobox'), { target: { value: 'ayesha@' } });
    expect(screen.queryAllByRole('option')).toHaveLength(0);
  });
});

describe('search box', () => {
  it.each([
    ['', ['anything'], true],
    ['  TRAV ', ['Travel'], true],
    ['(', ['Lunch (client)'], true],
    ['[a-z]', ['abc'], false],
    ['x', [null, 3, undefined], false],
  ])('%j in %j matches: %s', (search, texts, expected) => {
    expect(matchesSearch(search, texts)).toBe(expected);
  });

  it('clears with its labelled button', () => {
    const changes: string[] = [];
    render(<SearchBox value="abc" placeholder="Search request or reason…" onChange={(value) => changes.push(value)} />);
    fireEvent.click(screen.getByRole('button', { name: 'Clear search' }));
    expect(changes).toEqual(['']);
    expect(screen.getByRole('searchbox', { name: 'Search request or reason…' })).toBeTruthy();
  });
});

describe('confirmation dialog', () => {
  it('asks in an in-app dialog named by its title and answers once', async () => {
    render(<ConfirmHost />);
    let answer: Promise<boolean> = Promise.resolve(false);
    act(() => {
      answer = confirmAction({ title: 'Delete user?', message: 'This cannot be undone.', confirmLabel: 'Delete', destructive: true });
    });
    const dialog = screen.getByRole('dialog', { name: 'Delete user?' });
    expect(dialog.textContent).toContain('This cannot be undone.');
    fireEvent.click(screen.getByRole('button', { name: 'Delete' }));
    expect(await answer).toBe(true);
    expect(screen.queryByRole('dialog')).toBeNull();

    act(() => {
      answer = confirmAction({ title: 'Reset PIN?', message: 'Back to the factory PIN.' });
    });
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(await answer).toBe(false);
  });
});

describe('confirmation dialog with a description', () => {
  it('describes the dialog with the line under its title', async () => {
    render(<ConfirmHost />);
    let answer: Promise<boolean> = Promise.resolve(true);
    act(() => {
      answer = confirmAction({ title: 'Archive?', description: 'History is kept.', message: 'Ada leaves the directory.' });
    });
    const dialog = screen.getByRole('dialog', { name: 'Archive?' });
    expect(dialog.getAttribute('aria-describedby')).toBeTruthy();
    expect(document.getElementById(dialog.getAttribute('aria-describedby') ?? '')?.textContent).toBe('History is kept.');
    fireEvent.click(screen.getByRole('button', { name: 'Cancel' }));
    expect(await answer).toBe(false);
  });
});

describe('toast', () => {
  it('is a status, or an alert for errors', () => {
    render(<Toast />);
    act(() => useWorkspaceStore.getState().notify('Saved'));
    expect(screen.getByRole('status').textContent).toContain('Saved');
    act(() => useWorkspaceStore.getState().notify('Refused', true));
    expect(screen.getByRole('alert').textContent).toContain('Refused');
  });
});
