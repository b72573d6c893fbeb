import { fireEvent, render, screen } from '@testing-library/react';
import type { ColumnDef } from '@tanstack/react-table';
import { describe, expect, it } from 'vitest';
import { avatarTone, initials } from './Avatar';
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
