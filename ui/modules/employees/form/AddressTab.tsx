import { TextField } from './formState';

export function AddressTab() {
  return (
    <>
      <p className="form-note">Residential address for physical employment agreements, tax jurisdiction, and hardware shipping.</p>
      <div className="form-grid">
        <TextField label="Street address / Apartment / Suite" field="addressStreet" placeholder="42 Galle Road, Apt 3B" />
        <TextField label="City / Town" field="addressCity" placeholder="Colombo" />
        <TextField label="State / Province / District" field="addressState" placeholder="Western Province" />
        <TextField label="Postal / ZIP code" field="addressZip" placeholder="00300" />
        <TextField label="Country" field="addressCountry" placeholder="Sri Lanka" />
      </div>
    </>
  );
}
