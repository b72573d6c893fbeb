import { create } from 'zustand';
import { Modal } from './Modal';

export interface ConfirmOptions {
  title: string;
  /** A line under the title that says what the answer means, when the message alone does not. */
  description?: string;
  message: string;
  confirmLabel?: string;
  cancelLabel?: string;
  /** A confirmation that deletes, resets or overwrites something shows its button in red. */
  destructive?: boolean;
}

interface Pending extends ConfirmOptions {
  answer(yes: boolean): void;
}

const useConfirmStore = create<{ pending: Pending | null }>()(() => ({ pending: null }));

/**
 * Asks a yes/no question in an in-app dialog (never the browser's confirm box, which the desktop
 * host would turn into a native one). Resolves true for the confirm button, false for cancel,
 * Escape, the close button or a click outside. A newer question answers an open one with no.
 */
export function confirmAction(options: ConfirmOptions): Promise<boolean> {
  return new Promise((resolve) => {
    useConfirmStore.getState().pending?.answer(false);
    const answer = (yes: boolean) => {
      if (useConfirmStore.getState().pending?.answer === answer) useConfirmStore.setState({ pending: null });
      resolve(yes);
    };
    useConfirmStore.setState({ pending: { ...options, answer } });
  });
}

/** Shows the open question; mounted once per window. */
export function ConfirmHost() {
  const pending = useConfirmStore((state) => state.pending);
  if (!pending) return null;
  return (
    <Modal title={pending.title} description={pending.description} onClose={() => pending.answer(false)}>
      <p className="confirm-message">{pending.message}</p>
      <footer className="form-footer">
        <button type="button" className="button ghost" onClick={() => pending.answer(false)}>
          {pending.cancelLabel ?? 'Cancel'}
        </button>
        <button
          type="button"
          className={pending.destructive ? 'button danger' : 'button primary'}
          onClick={() => pending.answer(true)}
          autoFocus
        >
          {pending.confirmLabel ?? 'Confirm'}
        </button>
      </footer>
    </Modal>
  );
}
