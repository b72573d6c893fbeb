import { createContext, useContext, type ReactNode } from 'react';
import { FormField } from '../../../core/components/FormField';
import type { EmployeeFormValues, FieldName } from './employeeForm';

export interface FormState {
  values: EmployeeFormValues;
  errors: Partial<Record<FieldName, string>>;
  set(field: FieldName, value: string): void;
}

const FormStateContext = createContext<FormState | null>(null);

export function FormStateProvider({ state, children }: { state: FormState; children: ReactNode }) {
  return <FormStateContext.Provider value={state}>{children}</FormStateContext.Provider>;
}

export function useFormState(): FormState {
  const state = useContext(FormStateContext);
  if (!state) throw new Error('useFormState outside the employee form');
  return state;
}

export interface TextFieldProps {
  label: string;
  field: FieldName;
  type?: 'text' | 'email' | 'tel' | 'date';
  placeholder?: string;
  list?: string;
  max?: string;
  autoComplete?: string;
}

/** A labelled text input bound to one field of the form state. */
export function TextField({ label, field, type = 'text', placeholder, list, max, autoComplete = 'off' }: TextFieldProps) {
  const { values, errors, set } = useFormState();
  return (
    <FormField label={label} error={errors[field]}>
      <input
        name={field}
        type={type}
        value={values[field]}
        placeholder={placeholder}
        list={list}
        max={max}
        autoComplete={autoComplete}
        onChange={(event) => set(field, event.target.value)}
      />
    </FormField>
  );
}

export interface SelectFieldProps {
  label: string;
  field: FieldName;
  /** Value and shown text of each option. */
  options: readonly (readonly [string, string])[];
}

/** A labelled choice bound to one field of the form state. */
export function SelectField({ label, field, options }: SelectFieldProps) {
  const { values, errors, set } = useFormState();
  return (
    <FormField label={label} error={errors[field]}>
      <select name={field} value={values[field]} onChange={(event) => set(field, event.target.value)}>
        {options.map(([value, text]) => (
          <option key={value} value={value}>
            {text}
          </option>
        ))}
      </select>
    </FormField>
  );
}

/** The same text as value and label. */
export const plainOptions = (values: readonly string[]) => values.map((value) => [value, value] as const);
