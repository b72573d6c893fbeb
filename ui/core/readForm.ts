import type { FormEvent } from 'react';

/** Stops the browser's submission and returns the form's named fields (last value wins). */
export function readForm(event: FormEvent<HTMLFormElement>): Record<string, string> {
  event.preventDefault();
  const fields: Record<string, string> = {};
  new FormData(event.currentTarget).forEach((value, name) => {
    fields[name] = typeof value === 'string' ? value : value.name;
  });
  return fields;
}
