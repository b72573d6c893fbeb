import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { Employee, Snapshot } from '../../core/snapshot';
import type { AssetRecord } from '../../core/stores/moduleRecords';
import { restoreFromWorkspaceStore } from '../../core/stores/restore';
import { resetStoreWriter } from '../../core/stores/storeWriter';
import { installFakeHost, ok } from '../../core/testing/fakeHost';
import { makeEmployee, makeSnapshot } from '../../core/testing/snapshot';
import { useWorkspaceStore } from '../../core/workspaceStore';
import { AssetsScreen } from './AssetsScreen';
import { assetTotals, filterAssets, readAssets } from './assets';
import { priceMinorUnits } from './RegisterAssetDialog';

function asset(id: string, change: Partial<AssetRecord> = {}): AssetRecord {
  return {
    id, name: 'ThinkPad X1', category: 'Laptops', serialNumber: 'SN-1', condition: 'Good', status: 'Available', purchasePrice: 750000,
    warrantyExpiry: '2027-03-02', ...change,
  };
}

const held = { status: 'Assigned', assignedTo: 'e1', assignedEmployeeName: 'Nimal Perera', assignedDate: '2026-02-01' } as const;

function person(id: string, firstName: string, status = 'Active'): Employee {
  return makeEmployee(id, { firstName, lastName: 'Perera', department: 'IT', title: 'Engineer', status });
}

describe('register as shown', () => {
  it.each([
    [[asset('a'), asset('b', held), asset('c'), asset('d', held), asset('e', { status: 'Under Repair' })], { total: 5, assigned: 2, available: 2, underRepair: 1, utilization: 40 }],
    [[], { total: 0, assigned: 0, available: 0, underRepair: 0, utilization: 0 }],
  ])('totals of %#', (stored, expected) => {
    expect(assetTotals(readAssets(stored, 'LKR'))).toEqual(expected);
  });

  it('reads prices defensively in the asset currency, else the workspace one', () => {
    const shown = readAssets([asset('a', { purchasePrice: '12.5' as unknown as number, currency: 'USD' }), asset('b'), 5, { id: 3 }], 'LKR');
    expect(shown.map((item) => [item.priceMinor, item.currency])).toEqual([[1250, 'USD'], [75000000, 'LKR']]);
  });

  it('finds by name, serial or holder', () => {
    const shown = readAssets([asset('a', { serialNumber: 'X9-(2)' }), asset('b', held)], 'LKR');
    expect(filterAssets(shown, 'All', 'x9-(').map((item) => item.id)).toEqual(['a']);
    expect(filterAssets(shown, 'All', 'nimal').map((item) => item.id)).toEqual(['b']);
    expect(filterAssets(shown, 'Available', 'nimal')).toEqual([]);
  });

  it.each([
    ['', 0, ''],
    ['750000', 75000000, ''],
    ['0.5', 50, ''],
    ['-1', 0, 'Enter a non-negative amount with at most 2 decimal places'],
    ['1.234', 0, 'Enter a non-negative amount with at most 2 decimal places'],
  ])('a purchase value typed as %j', (text, minor, message) => {
    if (message) expect(() => priceMinorUnits(text, 'LKR')).toThrow(message);
    else expect(priceMinorUnits(text, 'LKR')).toBe(minor);
  });
});

describe('assets screen', { timeout: 20_000 }, () => {
  const employees = [person('e1', 'Nimal'), person('e2', 'Old', 'Archived')];

  function workspace(role = 'Administrator'): Snapshot {
    return { ...makeSnapshot({ role }), employees };
  }

  beforeEach(() => {
    resetStoreWriter();
    useWorkspaceStore.setState({ data: workspace(), toast: null, backupView: false });
    restoreFromWorkspaceStore({ assets: JSON.stringify([asset('ast-1'), asset('ast-2', { ...held, name: 'Dell Monitor', category: 'Displays' })]) });
  });

  const rowOf = (text: string) => screen.getAllByRole('row').find((row) => row.textContent?.includes(text)) as HTMLElement;

  it('shows an Auditor the register and no control that changes it', () => {
    useWorkspaceStore.setState({ data: workspace('Auditor') });
    render(<AssetsScreen />);
    expect(screen.getAllByRole('row')).toHaveLength(1 + 2);
    for (const name of ['Register Asset', 'Assign', 'Return', 'Service', 'Repaired']) expect(screen.queryByRole('button', { name })).toBeNull();
    expect(within(rowOf('Dell Monitor')).getByText('Since 2026-02-01')).toBeTruthy();
    expect(screen.getByText('50% utilization')).toBeTruthy();
  });

  it('registers an asset with the workspace currency and a warranty a year from the organization today', async () => {
    const sent = installFakeHost(() => ok(null));
    render(<AssetsScreen />);
    fireEvent.click(screen.getByRole('button', { name: 'Register Asset' }));
    const dialog = screen.getByRole('dialog', { name: 'Register New Company Hardware' });
    fireEvent.change(within(dialog).getByLabelText('Asset / Hardware Name'), { target: { value: 'YubiKey' } });
    fireEvent.change(within(dialog).getByLabelText('Hardware Serial Number'), { target: { value: 'YK-7' } });
    fireEvent.change(within(dialog).getByLabelText('Category'), { target: { value: 'Security' } });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Register Asset' }));
    fireEvent.click(within(dialog).getByRole('button', { name: 'Register Asset' }));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect(sent).toHaveLength(1);
    const list = JSON.parse((sent[0]?.payload as { data: string }).data) as AssetRecord[];
    expect(list).toHaveLength(3);
    expect(list[0]).toMatchObject({
      name: 'YubiKey', serialNumber: 'YK-7', category: 'Security', status: 'Available', purchasePrice: 0, currency: 'LKR',
      condition: 'Pristine', warrantyExpiry: '2027-03-02',
    });
    expect(screen.getByText('LKR 0.00')).toBeTruthy();
  });

  it('assigns, services and returns an asset, keeping the holder while serviced', async () => {
    installFakeHost(() => ok(null));
    render(<AssetsScreen />);
    fireEvent.click(within(rowOf('ThinkPad')).getByRole('button', { name: 'Assign' }));
    const dialog = screen.getByRole('dialog', { name: 'Assign Equipment to Team Member' });
    expect(within(dialog).getAllByRole('option').map((option) => option.textContent)).toEqual([
      'Nimal Perera · IT (Engineer)',
      'Old Perera · IT (Engineer)',
    ]);
    await act(async () => fireEvent.click(within(dialog).getByRole('button', { name: 'Confirm Assignment' })));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect(within(rowOf('ThinkPad')).getByText('Since 2026-03-02')).toBeTruthy();
    fireEvent.click(within(rowOf('ThinkPad')).getByRole('button', { name: 'Service' }));
    expect(within(rowOf('ThinkPad')).getByText('Nimal Perera')).toBeTruthy();
    fireEvent.click(within(rowOf('ThinkPad')).getByRole('button', { name: 'Repaired' }));
    expect(within(rowOf('ThinkPad')).getByText('— In Storage —')).toBeTruthy();
  });

  it('says so when the serial cannot be copied', async () => {
    const writeText = vi.fn(async () => {
      throw new Error('denied');
    });
    Object.defineProperty(navigator, 'clipboard', { value: { writeText }, configurable: true });
    render(<AssetsScreen />);
    await act(async () => fireEvent.click(within(rowOf('ThinkPad')).getByRole('button', { name: 'Copy serial' })));
    expect(writeText).toHaveBeenCalledWith('SN-1');
    expect(useWorkspaceStore.getState().toast).toEqual({ text: 'Could not copy the serial number.', error: true });
  });
});
