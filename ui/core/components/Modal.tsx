import { X } from 'lucide-react';
import { useId, type ReactNode } from 'react';
import { useWindowKeydown } from '../useWindowKeydown';

export interface ModalProps {
  title: string;
  /** A small line above the title. */
  eyebrow?: string;
  description?: string;
  wide?: boolean;
  /** Extra class of the dialog box, for a screen's own size or layout. */
  className?: string;
  /** Accessible name of the close button; "Close dialog" unless given. */
  closeLabel?: string;
  onClose(): void;
  children: ReactNode;
}

export function Modal({
  title,
  eyebrow,
  description,
  wide = false,
  className,
  closeLabel = 'Close dialog',
  onClose,
  children,
}: ModalProps) {
  const titleId = useId();
  const descriptionId = useId();
  useWindowKeydown((event) => {
    if (event.key === 'Escape') onClose();
  });

  return (
    <div className="modal-overlay" onMouseDown={(event) => event.target === event.currentTarget && onClose()}>
      <section
        className={['modal', wide ? 'modal-wide' : '', className ?? ''].filter(Boolean).join(' ')}
        role="dialog"
        aria-modal="true"
        aria-labelledby={titleId}
        aria-describedby={description ? descriptionId : undefined}
      >
        <header className="modal-header">
          <div>
            {eyebrow && <p className="eyebrow">{eyebrow}</p>}
            <h2 id={titleId}>{title}</h2>
            {description && <p id={descriptionId}>{description}</p>}
          </div>
          <button type="button" className="icon-button" aria-label={closeLabel} title={closeLabel} onClick={onClose}>
            <X size={18} aria-hidden="true" />
          </button>
        </header>
        <div className="modal-body">{children}</div>
      </section>
    </div>
  );
}
