import { hrRequest } from '../../core/request/hrRequest';
import type { RequestInput } from '../../core/request/schemas';
import { redrawLogo } from '../../core/logo';
import type { Snapshot } from '../../core/snapshot';

export interface OrganizationDetails {
  company: string;
  registrationNo: string;
  phone: string;
  address: string;
  logo: string;
}

export const missingNameMessage = 'Please provide your organization name.';

/**
 * Registers the organization: the current settings with the entered details and the setup mark.
 * A logo that is not yet a PNG data URL is redrawn first. Sent straight through hrRequest: the
 * caller shows a failure in its own banner.
 */
export async function registerOrganization(settings: Snapshot['settings'], details: OrganizationDetails): Promise<Snapshot> {
  const company = details.company.trim();
  if (company === '') throw new Error(missingNameMessage);
  const logo = details.logo && !details.logo.startsWith('data:image/png;') ? await redrawLogo(details.logo) : details.logo;
  const payload: RequestInput<'settings'> = {
    ...settings,
    company,
    companyRegistrationNo: details.registrationNo.trim(),
    companyAddress: details.address.trim(),
    companyPhone: details.phone.trim(),
    companyLogo: logo,
    organizationSetupComplete: true,
  };
  return hrRequest('settings', payload);
}
