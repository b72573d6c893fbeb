import { RotateCcw, UserPlus, Wrench, CircleCheck } from 'lucide-react';
import { useModuleStore } from '../../core/stores/moduleStore';
import type { AssetView } from './assets';

export interface AssetActionsProps {
  asset: AssetView;
  onAssign(): void;
}

/** The moves an asset can make from its status: assign, return, service, repaired. */
export function AssetActions({ asset, onAssign }: AssetActionsProps) {
  const updateStatus = useModuleStore((state) => state.updateAssetStatus);
  const service = (
    <button type="button" className="button small ghost" title="Mark for repair" onClick={() => void updateStatus(asset.id, 'Under Repair')}>
      <Wrench size={14} aria-hidden="true" />
      Service
    </button>
  );
  if (asset.status === 'Available') {
    return (
      <span className="asset-actions">
        <button type="button" className="button small ghost" onClick={onAssign}>
          <UserPlus size={14} aria-hidden="true" />
          Assign
        </button>
        {service}
      </span>
    );
  }
  if (asset.status === 'Assigned') {
    return (
      <span className="asset-actions">
        <button type="button" className="button small ghost" title="Return to inventory" onClick={() => void updateStatus(asset.id, 'Available')}>
          <RotateCcw size={14} aria-hidden="true" />
          Return
        </button>
        {service}
      </span>
    );
  }
  if (asset.status === 'Under Repair') {
    return (
      <span className="asset-actions">
        <button type="button" className="button small ghost" title="Mark repaired" onClick={() => void updateStatus(asset.id, 'Available')}>
          <CircleCheck size={14} aria-hidden="true" />
          Repaired
        </button>
      </span>
    );
  }
  return null;
}
