import type { ReactNode } from 'react';

export interface FormFieldProps {
  label: ReactNode;
  error?: string | undefined;
  htmlFor?: string;
  children: ReactNode;
}

export function FormField({ label, error, htmlFor, children }: FormFieldProps) {
  return (
    <div className={error ? 'form-field has-error' : 'form-field'}>
      <label htmlFor={htmlFor}>{label}</label>
      {children}
      {error && <p className="field-error">{error}</p>}
    </div>
  );
}
