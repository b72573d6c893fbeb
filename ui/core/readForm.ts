import type { FormEvent } from 'react';

/** The form's named fields as texts (last value of a repeated name wins). */
export function formFields(form: HTMLFormElement): Record<string, string> {
  const fields: Record<string, string> = {};
  new FormData(form).forEach((value, name) => {
    fields[name] = typeof value === 'string' ? value : value.name;
  });
  return fields;
}

/** Stops the browser's submission and returns the form's named fields (last value wins). */
export function readForm(event: FormEvent<HTMLFormElement>): Record<string, string> {
  event.preventDefault();
  return formFields(event.currentTarget);
}
