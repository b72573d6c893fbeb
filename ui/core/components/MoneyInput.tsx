import type { InputHTMLAttributes } from 'react';

/**
 * A text field for amounts in major units ("12.50"). Not a number field: the browser's own step
 * validation would hide the program's messages (too many decimals, too large).
 */
export function MoneyInput(props: Omit<InputHTMLAttributes<HTMLInputElement>, 'type'>) {
  return <input {...props} type="text" inputMode="decimal" autoComplete="off" spellCheck={false} />;
}
