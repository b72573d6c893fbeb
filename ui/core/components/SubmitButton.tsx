import { LoaderCircle } from 'lucide-react';
import type { ReactNode } from 'react';

export interface SubmitButtonProps {
  busy?: boolean;
  disabled?: boolean;
  children?: ReactNode;
}

export function SubmitButton({ busy = false, disabled = false, children = 'Save changes' }: SubmitButtonProps) {
  return (
    <button type="submit" className="button primary" disabled={busy || disabled} aria-busy={busy}>
      {busy && <LoaderCircle className="spin" size={16} aria-hidden="true" />}
      <span>{children}</span>
    </button>
  );
}
