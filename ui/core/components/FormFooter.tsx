import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { SubmitButton } from './SubmitButton';

export interface FormFooterProps {
  busy?: boolean;
  submitLabel?: ReactNode;
  /** Disables the submit button (e.g. nothing can be submitted yet). */
  disabled?: boolean;
  onCancel(): void;
}

export function FormFooter({ busy = false, submitLabel, disabled = false, onCancel }: FormFooterProps) {
  const { t } = useTranslation();
  return (
    <footer className="form-footer">
      <button type="button" className="button ghost" onClick={onCancel}>
        {t('Cancel')}
      </button>
      <SubmitButton busy={busy} disabled={disabled}>{submitLabel ?? t('Save changes')}</SubmitButton>
    </footer>
  );
}
