import { MoneyInput } from '../../../core/components/MoneyInput';
import { FormField } from '../../../core/components/FormField';
import type { Shift } from '../../../core/snapshot';
import { employmentStatuses, employmentTypes } from './employeeForm';
import { PhotoCard } from './PhotoCard';
import { plainOptions, SelectField, TextField, useFormState } from './formState';

const suggestedDepartments = ['Design', 'Engineering', 'People & Culture', 'Marketing', 'Operations'];

export interface JobTabProps {
  shifts: readonly Shift[];
  departments: readonly string[];
  currency: string;
  /** Salary is shown and sent only for payroll administrators. */
  canWritePay: boolean;
}

export function JobTab({ shifts, departments, currency, canWritePay }: JobTabProps) {
  const { values, errors, set } = useFormState();
  const suggestions = [...new Set([...suggestedDepartments, ...departments])];
  const schedules: (readonly [string, string])[] = [
    ['', 'No schedule'],
    ...shifts.map((shift) => [shift.id, `${shift.name} · ${shift.start}–${shift.end}`] as const),
  ];
  return (
    <>
      <PhotoCard name={`${values.firstName} ${values.lastName}`.trim()} />
      <div className="form-grid">
        <TextField label="First name *" field="firstName" placeholder="Ada" />
        <TextField label="Last name *" field="lastName" placeholder="Perera" />
        <TextField label="Work email *" field="email" type="email" placeholder="ada.perera@company.com" />
        <TextField label="Work phone" field="phone" type="tel" placeholder="+94 77 123 4567" />
        <TextField label="Job title *" field="title" placeholder="Software Engineer" />
        <TextField label="Department *" field="department" list="employee-departments" />
        <datalist id="employee-departments">
          {suggestions.map((department) => (
            <option key={department} value={department} />
          ))}
        </datalist>
        <TextField label="Work location" field="location" placeholder="Head office" />
        <SelectField label="Employment type" field="type" options={plainOptions(employmentTypes)} />
        <TextField label="Start date" field="hireDate" type="date" />
        <SelectField label="Assigned schedule" field="shiftId" options={schedules} />
        <SelectField label="Employment status" field="status" options={plainOptions(employmentStatuses)} />
        {canWritePay && (
          <FormField label={`Monthly base salary (${currency})`} error={errors.salary}>
            <MoneyInput name="salary" value={values.salary} onChange={(event) => set('salary', event.target.value)} />
          </FormField>
        )}
      </div>
    </>
  );
}
