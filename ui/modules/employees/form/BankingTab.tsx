import { SelectField, TextField } from './formState';

const methods = [
  ['Bank Transfer', 'Bank Direct Transfer'],
  ['Cash', 'Cash Disbursement'],
  ['Cheque', 'Company Cheque'],
] as const;

export function BankingTab() {
  return (
    <>
      <p className="form-note">
        Direct deposit & bank account details for automated payroll disbursements and salary wire transfers.
      </p>
      <div className="form-grid">
        <SelectField label="Preferred disbursement method" field="bankPaymentMethod" options={methods} />
        <TextField label="Bank name" field="bankName" placeholder="Commercial Bank" />
        <TextField label="Account holder legal name" field="bankAccountName" placeholder="Ada Perera" />
        <TextField label="Account number / IBAN" field="bankAccountNumber" placeholder="8001234567" />
        <TextField label="Branch name / Routing / IFSC / Sort code" field="bankBranch" placeholder="Colombo 03" />
      </div>
    </>
  );
}
