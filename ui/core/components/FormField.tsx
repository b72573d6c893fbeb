import { cloneElement, isValidElement, type ReactElement, type ReactNode, useId } from 'react';

export interface FormFieldProps {
  label: ReactNode;
  error?: string | undefined;
  /** The control's id when the control is not the only child (it is found otherwise). */
  htmlFor?: string;
  children: ReactNode;
}

type ControlProps = { id?: string; 'aria-describedby'?: string; 'aria-invalid'?: boolean };

/**
 * A label above its control and, when given, an error below it. The label names the control
 * for assistive technology (and for tests): a single child control receives the id the label
 * points at, unless it has its own.
 */
export function FormField({ label, error, htmlFor, children }: FormFieldProps) {
  const generated = useId();
  const control = !htmlFor && isValidElement<ControlProps>(children) ? (children as ReactElement<ControlProps>) : null;
  const id = htmlFor ?? control?.props.id ?? generated;
  const errorId = `${id}-error`;
  const body = control
    ? cloneElement(control, {
        id,
        ...(error ? { 'aria-describedby': errorId, 'aria-invalid': true } : {}),
      })
    : children;
  return (
    <div className={error ? 'form-field has-error' : 'form-field'}>
      <label htmlFor={id}>{label}</label>
      {body}
      {error && (
        <p className="field-error" id={errorId}>
          {error}
        </p>
      )}
    </div>
  );
}
