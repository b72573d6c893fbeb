import { ChoiceOptions } from '../../core/components/ChoiceOptions';
import { FormField } from '../../core/components/FormField';
import { FormFooter } from '../../core/components/FormFooter';
import { Modal } from '../../core/components/Modal';
import { MoneyInput } from '../../core/components/MoneyInput';
import { addCalendarDays, organizationToday } from '../../core/dates';
import { currencyDecimals, parseMinorUnits } from '../../core/money';
import { useBusyAction } from '../../core/useBusyAction';
import { readForm } from '../../core/readForm';
import type { Snapshot } from '../../core/snapshot';
import { useModuleStore } from '../../core/stores/moduleStore';
import { useWorkspaceStore } from '../../core/workspaceStore';
import { assetCategories, assetConditions } from './assets';

export interface RegisterAssetDialogProps {
  data: Snapshot;
  /** The workspace currency: the price is recorded in it. */
  currency: string;
  onClose(): void;
}

/** The typed purchase value in minor units (empty is 0); throws the message to show otherwise. */
export function priceMinorUnits(text: string, currency: string): number {
  const trimmed = text.trim();
  return trimmed === '' ? 0 : parseMinorUnits(trimmed, currency);
}

/** A new asset, registered as available with a year of warranty from the organization's today. */
export function RegisterAssetDialog({ data, currency, onClose }: RegisterAssetDialogProps) {
  const notify = useWorkspaceStore((state) => state.notify);
  const addAsset = useModuleStore((state) => state.addAsset);
  const [busy, run] = useBusyAction();
  return (
    <Modal title="Register New Company Hardware" onClose={onClose}>
      <form
        className="module-dialog"
        onSubmit={(event) => {
          const fields = readForm(event);
          const name = (fields.name ?? '').trim();
          const serialNumber = (fields.serialNumber ?? '').trim();
          if (name === '' || serialNumber === '') return;
          let minor: number;
          try {
            minor = priceMinorUnits(fields.purchasePrice ?? '', currency);
          } catch (failure) {
            notify(failure instanceof Error ? failure.message : 'Enter a valid amount', true);
            return;
          }
          const today = organizationToday(data);
          void run(async () => {
            const saved = await addAsset({
              name,
              category: fields.category ?? 'Laptops',
              serialNumber,
              condition: fields.condition ?? 'Pristine',
              status: 'Available',
              purchasePrice: minor / 10 ** currencyDecimals(currency),
              currency,
              warrantyExpiry: addCalendarDays(today, 365),
            });
            if (saved) onClose();
          });
        }}
      >
        <FormField label="Asset / Hardware Name">
          <input name="name" required />
        </FormField>
        <FormField label="Category">
          <select name="category" defaultValue="Laptops">
            <ChoiceOptions choices={assetCategories} />
          </select>
        </FormField>
        <FormField label="Hardware Serial Number">
          <input name="serialNumber" required />
        </FormField>
        <FormField label={`Purchase Value (${currency})`}>
          <MoneyInput name="purchasePrice" placeholder="e.g. 750000" />
        </FormField>
        <FormField label="Initial Condition">
          <select name="condition" defaultValue="Pristine">
            <ChoiceOptions choices={assetConditions} />
          </select>
        </FormField>
        <FormFooter busy={busy} submitLabel="Register Asset" onCancel={onClose} />
      </form>
    </Modal>
  );
}
