import { ImagePlus } from 'lucide-react';
import type { OrganizationDetails } from './organizationSetup';

export interface LetterheadPreviewProps {
  details: OrganizationDetails;
  onPickLogo(): void;
}

export function LetterheadPreview({ details, onPickLogo }: LetterheadPreviewProps) {
  const name = details.company.trim() || 'Your Organization';
  const registration = details.registrationNo.trim();
  return (
    <div className="letterhead">
      <button type="button" className="letterhead-logo" onClick={onPickLogo}>
        {details.logo ? (
          <img src={details.logo} alt="Company logo" />
        ) : (
          <span className="logo-placeholder">
            <ImagePlus size={20} aria-hidden="true" />
            Upload Logo
          </span>
        )}
      </button>
      <div className="letterhead-text">
        <p className="letterhead-name">
          <strong>{name}</strong>
          <span className="chip">Active</span>
        </p>
        {registration && <p className="pill">BR / Reg: {registration}</p>}
        <p>{details.address.trim() || 'Headquarters location'}</p>
        <p>{details.phone.trim() || '+94 11 234 5678'}</p>
      </div>
    </div>
  );
}
