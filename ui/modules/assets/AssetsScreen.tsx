import { Boxes, Check, Copy, PackageCheck, Plus, Shield, UserCheck, Wrench } from 'lucide-react';
import { useMemo, useState } from 'react';
import { Avatar } from '../../core/components/Avatar';
import { FilterPills } from '../../core/components/FilterPills';
import { PageHeading } from '../../core/components/PageHeading';
import { RecordTable } from '../../core/components/RecordTable';
import { ShowMore, useShownCount } from '../../core/components/ShowMore';
import { SearchBox } from '../../core/components/SearchBox';
import { StatCard } from '../../core/components/StatCard';
import { copyText } from '../../core/clipboard';
import { formatMoney } from '../../core/money';
import { hasPermission } from '../../core/permissions';
import { useModuleStore } from '../../core/stores/moduleStore';
import { useWorkspaceStore } from '../../core/workspaceStore';
import { AssetActions } from './AssetActions';
import { AssignAssetDialog } from './AssignAssetDialog';
import { assetCategories, assetConditions, type AssetFilter, assetTotals, filterAssets, readAssets, statusTones } from './assets';
import { RegisterAssetDialog } from './RegisterAssetDialog';
import './assets.css';

const pills: { value: AssetFilter; label: string }[] = [
  { value: 'All', label: 'All' },
  { value: 'Assigned', label: 'Assigned' },
  { value: 'Available', label: 'Available' },
  { value: 'Under Repair', label: 'Under Repair' },
];

// Rows drawn at once; a large register shows more on request.
const rowsAtOnce = 50;

function toneOf(table: readonly { value: string; tone: string }[], value: string, fallback: string): string {
  return table.find((item) => item.value === value)?.tone ?? fallback;
}

function CopySerial({ serial }: { serial: string }) {
  const notify = useWorkspaceStore((state) => state.notify);
  const [copied, setCopied] = useState(false);
  return (
    <button
      type="button"
      className="icon-button"
      aria-label="Copy serial"
      title="Copy serial"
      onClick={async () => {
        if (!(await copyText(serial))) {
          notify('Could not copy the serial number.', true);
          return;
        }
        setCopied(true);
        setTimeout(() => setCopied(false), 2000);
      }}
    >
      {copied ? <Check size={14} aria-hidden="true" /> : <Copy size={14} aria-hidden="true" />}
    </button>
  );
}

/** The organization's hardware: who holds what, what is in storage or being serviced. */
export function AssetsScreen() {
  const data = useWorkspaceStore((state) => state.data);
  const stored = useModuleStore((state) => state.assets);
  const [filter, setFilter] = useState<AssetFilter>('All');
  const [search, setSearch] = useState('');
  const [registering, setRegistering] = useState(false);
  const [assigning, setAssigning] = useState<string | null>(null);
  const currency = typeof data?.settings.currency === 'string' && data.settings.currency ? data.settings.currency : 'LKR';
  const assets = useMemo(() => readAssets(stored, currency), [stored, currency]);
  const listed = useMemo(() => filterAssets(assets, filter, search), [assets, filter, search]);
  const [count, showMore] = useShownCount(rowsAtOnce, `${filter}|${search}`);
  if (!data) return null;
  const shown = listed.slice(0, count);

  const canWrite = hasPermission(data.user.role, 'people.write');
  const totals = assetTotals(assets);

  return (
    <div className="assets-screen" data-screen="assets">
      <PageHeading
        title="Hardware & Asset Inventory"
        description="Track company devices, monitor provisioning status, and manage employee equipment."
        actions={
          canWrite && (
            <button type="button" className="button primary" onClick={() => setRegistering(true)}>
              <Plus size={16} aria-hidden="true" />
              Register Asset
            </button>
          )
        }
      />
      <div className="stat-grid">
        <StatCard title="Total Inventory" icon={Boxes} tone="violet" figure={`${totals.total} Assets`} note="Hardware items tracked" />
        <StatCard
          title="Currently Assigned"
          icon={UserCheck}
          tone="blue"
          figure={totals.assigned}
          note={`${totals.utilization}% utilization`}
        />
        <StatCard title="Available in Stock" icon={PackageCheck} tone="emerald" figure={totals.available} note="Ready for provisioning" />
        <StatCard title="Under Maintenance" icon={Wrench} tone="amber" figure={totals.underRepair} note="Scheduled for servicing" />
      </div>
      <div className="module-filters">
        <FilterPills<AssetFilter> label="Asset status" pills={pills} value={filter} onChange={setFilter} />
        <SearchBox value={search} placeholder="Search asset, serial number, employee..." onChange={setSearch} />
      </div>
      <RecordTable
        label="Hardware assets"
        headers={['Hardware Item', 'Category', 'Serial Number', 'Assigned To', 'Condition', 'Status', 'Warranty', 'Actions']}
        empty={{ icon: Boxes, text: 'No hardware assets match your search or filter.' }}
        rows={shown.map((asset, index) => {
          const Icon = assetCategories.find((item) => item.value === asset.category)?.icon ?? Shield;
          const held = asset.status !== 'Available' && asset.assignedTo !== '';
          return (
            // Old stored lists may repeat an id; the position keeps rows apart.
            <tr key={`${asset.id}-${index}`}>
              <td>
                <span className="stacked">
                  <strong>{asset.name}</strong>
                  <small>{formatMoney(asset.priceMinor, asset.currency)}</small>
                </span>
              </td>
              <td>
                <span className="category-cell">
                  <Icon size={15} aria-hidden="true" />
                  {asset.category}
                </span>
              </td>
              <td>
                <span className="serial-cell">
                  <code>{asset.serialNumber}</code>
                  <CopySerial serial={asset.serialNumber} />
                </span>
              </td>
              <td>
                {held ? (
                  <span className="holder-cell">
                    <Avatar name={asset.assignedEmployeeName} employeeId={asset.assignedTo} size="small" />
                    <span className="stacked">
                      <strong>{asset.assignedEmployeeName}</strong>
                      <small className="nowrap">Since {asset.assignedDate}</small>
                    </span>
                  </span>
                ) : (
                  <span className="muted">— In Storage —</span>
                )}
              </td>
              <td>
                <span className={`tone-chip tone-card-${toneOf(assetConditions, asset.condition, 'neutral')}`}>{asset.condition}</span>
              </td>
              <td>
                <span className={`tone-chip tone-card-${toneOf(statusTones, asset.status, 'neutral')}`}>{asset.status}</span>
              </td>
              <td className="nowrap">{asset.warrantyExpiry}</td>
              <td>{canWrite && <AssetActions asset={asset} onAssign={() => setAssigning(asset.id)} />}</td>
            </tr>
          );
        })}
      />
      <ShowMore remaining={listed.length - shown.length} noun="assets" onMore={showMore} />
      {registering && <RegisterAssetDialog data={data} currency={currency} onClose={() => setRegistering(false)} />}
      {assigning !== null && <AssignAssetDialog data={data} assetId={assigning} onClose={() => setAssigning(null)} />}
    </div>
  );
}
