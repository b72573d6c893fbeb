/*
 * The hardware register as the screen shows it. Prices are stored in major units; an asset
 * records the currency it was bought in (older assets without one are in the workspace
 * currency) and is shown in it.
 */
import { Headphones, HardDrive, KeyRound, Laptop, type LucideIcon, Monitor, Shield } from 'lucide-react';
import { matchesSearch } from '../../core/components/SearchBox';
import { majorToMinorUnits } from '../../core/money';
import { readableRecords, recordNumber, recordText } from '../../core/stores/moduleRecords';

export type AssetFilter = 'All' | 'Assigned' | 'Available' | 'Under Repair';

export interface AssetView {
  id: string;
  name: string;
  category: string;
  serialNumber: string;
  condition: string;
  status: string;
  currency: string;
  /** The purchase price in minor units of `currency`. */
  priceMinor: number;
  warrantyExpiry: string;
  assignedTo: string;
  assignedEmployeeName: string;
  assignedDate: string;
}

export const assetCategories: readonly { value: string; label: string; icon: LucideIcon }[] = [
  { value: 'Laptops', label: 'Laptops & Workstations', icon: Laptop },
  { value: 'Displays', label: 'Monitors & Displays', icon: Monitor },
  { value: 'Peripherals', label: 'Keyboards & Peripherals', icon: HardDrive },
  { value: 'Security', label: 'Security Keys & Tokens', icon: KeyRound },
  { value: 'Audio', label: 'Headsets & Audio', icon: Headphones },
  { value: 'Mobile', label: 'Smartphones & Tablets', icon: Shield },
];

export const assetConditions: readonly { value: string; label: string; tone: string }[] = [
  { value: 'Pristine', label: 'Pristine / Brand New', tone: 'emerald' },
  { value: 'Good', label: 'Good / Minor Wear', tone: 'blue' },
  { value: 'Fair', label: 'Fair / Operational', tone: 'neutral' },
  { value: 'Needs Repair', label: 'Needs Repair', tone: 'rose' },
];

export const statusTones: readonly { value: string; tone: string }[] = [
  { value: 'Assigned', tone: 'blue' },
  { value: 'Available', tone: 'emerald' },
  { value: 'Under Repair', tone: 'amber' },
];

export function readAssets(list: readonly unknown[], workspaceCurrency: string): AssetView[] {
  return readableRecords(list).map((record) => {
    const currency = recordText(record, 'currency') || workspaceCurrency;
    return {
      id: record.id as string,
      name: recordText(record, 'name'),
      category: recordText(record, 'category'),
      serialNumber: recordText(record, 'serialNumber'),
      condition: recordText(record, 'condition'),
      status: recordText(record, 'status'),
      currency,
      priceMinor: majorToMinorUnits(recordNumber(record, 'purchasePrice'), currency),
      warrantyExpiry: recordText(record, 'warrantyExpiry'),
      assignedTo: recordText(record, 'assignedTo'),
      assignedEmployeeName: recordText(record, 'assignedEmployeeName'),
      assignedDate: recordText(record, 'assignedDate'),
    };
  });
}

export interface AssetTotals {
  total: number;
  assigned: number;
  available: number;
  underRepair: number;
  /** Assigned share of all assets, whole percent (0 for an empty register). */
  utilization: number;
}

export function assetTotals(assets: readonly AssetView[]): AssetTotals {
  const count = (status: string) => assets.filter((asset) => asset.status === status).length;
  const assigned = count('Assigned');
  return {
    total: assets.length,
    assigned,
    available: count('Available'),
    underRepair: count('Under Repair'),
    utilization: Math.round((assigned / (assets.length || 1)) * 100),
  };
}

/** Assets of the chosen pill matching the search (name, serial, holder). */
export function filterAssets(assets: readonly AssetView[], filter: AssetFilter, search: string): AssetView[] {
  return assets.filter(
    (asset) =>
      (filter === 'All' || asset.status === filter) &&
      matchesSearch(search, [asset.name, asset.serialNumber, asset.assignedEmployeeName]),
  );
}
