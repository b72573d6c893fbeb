import { Check, Copy } from 'lucide-react';
import type { ReactNode } from 'react';
import { copyText } from '../../../core/clipboard';
import { useWorkspaceStore } from '../../../core/workspaceStore';
import { useTemporaryFlag } from '../useTemporaryFlag';

export interface ProfileValueProps {
  label: string;
  /** The value; empty shows "Not set". */
  value: string;
  /** What is shown instead of the value (a masked number). */
  shown?: ReactNode;
  /** The text a copy button copies; no button without it. */
  copy?: string;
  extra?: ReactNode;
}

/** One labelled value of the profile with an optional copy button. */
export function ProfileValue({ label, value, shown, copy, extra }: ProfileValueProps) {
  const [copied, markCopied] = useTemporaryFlag(2_000);
  const notify = useWorkspaceStore((state) => state.notify);
  return (
    <div className="profile-value">
      <dt>{label}</dt>
      <dd>
        <span className={value ? undefined : 'not-set'}>{value ? (shown ?? value) : 'Not set'}</span>
        {extra}
        {value && copy !== undefined && (
          <button
            type="button"
            className="icon-button small"
            aria-label={copied ? `${label} copied` : `Copy ${label}`}
            onClick={async () => {
              if (await copyText(copy)) markCopied();
              else notify('Failed to copy text', true);
            }}
          >
            {copied ? <Check size={14} aria-hidden="true" /> : <Copy size={14} aria-hidden="true" />}
          </button>
        )}
      </dd>
    </div>
  );
}
