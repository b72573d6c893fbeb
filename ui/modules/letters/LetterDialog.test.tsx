import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { beforeEach, describe, expect, it } from 'vitest';
import { useNotificationStore } from '../../core/stores/notificationStore';
import { installFakeHost, ok, printedDocuments } from '../../core/testing/fakeHost';
import { makeSnapshot } from '../../core/testing/snapshot';
import { useWorkspaceStore } from '../../core/workspaceStore';
import { makeEmployee } from '../employees/testing/employees';
import { LetterDialog } from './LetterDialog';

function open(role: string, salary: number | undefined, outcome: 'printed' | 'cancelled' = 'printed') {
  const ada = makeEmployee({ id: 'ada', code: 'EMP-0001', firstName: 'Ada', lastName: '<b>Perera</b>', salary });
  useWorkspaceStore.setState({ data: { ...makeSnapshot({ role }), employees: [ada] }, toast: null });
  useNotificationStore.setState({ notifications: [] });
  installFakeHost(() => ok(null), 'main', outcome);
  render(<LetterDialog employeeId="ada" onClose={() => undefined} />);
}

describe('the letter generator', { timeout: 20_000 }, () => {
  beforeEach(() => window.localStorage.clear());

  it('prints the sheet alone and records the document only once it printed', async () => {
    open('Administrator', 12000050);
    fireEvent.click(screen.getByRole('button', { name: 'Print / Save PDF' }));
    await waitFor(() => expect(useNotificationStore.getState().notifications).toHaveLength(1));
    const printed = new DOMParser().parseFromString(printedDocuments[0] ?? '', 'text/html');
    expect(printed.title).toBe('Acme Lanka - Salary Certificate - Ada <b>Perera</b>');
    expect([...printed.querySelectorAll('b')].map((element) => element.textContent)).not.toContain('Perera');
    expect(printed.querySelector('.letter-sheet')?.textContent).toContain('Ada <b>Perera</b>');
    expect(printed.body.textContent).not.toContain('Print / Save PDF');
    expect(useNotificationStore.getState().notifications[0]).toMatchObject({
      title: 'HR Salary Certificate Generated',
      type: 'document',
      refNumber: 'NVH/SAL/EMP0001/2026',
    });
    expect(useWorkspaceStore.getState().toast?.text).toMatch(/^📄 Official Document Printed \/ Saved PDF: Salary Certificate for Ada/);
  });

  it('records nothing and says nothing when the print dialog is cancelled', async () => {
    open('Administrator', 12000050, 'cancelled');
    fireEvent.click(screen.getByRole('button', { name: 'Print / Save PDF' }));
    await waitFor(() => expect(printedDocuments).toHaveLength(1));
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(useNotificationStore.getState().notifications).toEqual([]);
    expect(useWorkspaceStore.getState().toast).toBeNull();
  });

  it('offers no salary-stating letter when the salary is not visible, and never certifies 0', () => {
    open('HR Manager', undefined);
    for (const name of [/Salary Certificate/, /Appointment/]) {
      const button = screen.getByRole('button', { name });
      expect(button.hasAttribute('disabled')).toBe(true);
      expect(button.textContent).toContain('Salary details are available to payroll administrators only');
    }
    expect(screen.getByRole('button', { name: /Experience Letter/ }).getAttribute('aria-pressed')).toBe('true');
    expect(screen.getByRole('article', { name: 'Letter preview' }).textContent).not.toContain('0.00');
  });

  it('certifies a real stored salary of 0 as 0', () => {
    open('Administrator', 0);
    expect(screen.getByRole('article', { name: 'Letter preview' }).textContent).toMatch(/LKR\s0\.00 \(LKR\) per month/);
  });
});
