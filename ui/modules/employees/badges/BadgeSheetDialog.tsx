import { Printer } from 'lucide-react';
import { useRef, useState } from 'react';
import { EmptyState } from '../../../core/components/EmptyState';
import { Modal } from '../../../core/components/Modal';
import type { Employee } from '../../../core/snapshot';
import { printBadgeDocument } from './printBadgeDocument';
import { SheetBadgeCard } from './SheetBadgeCard';

export interface BadgeSheetDialogProps {
  /** The employees of the current view, all pages. */
  employees: readonly Employee[];
  onClose(): void;
}

/** Resolves once every QR code inside `root` is drawn (placeholders gone), or after a minute. */
function qrCodesDrawn(root: HTMLElement): Promise<void> {
  const deadline = Date.now() + 60_000;
  return new Promise((resolve) => {
    const check = () => {
      if (!root.querySelector('.qr-placeholder') || Date.now() > deadline) resolve();
      else setTimeout(check, 50);
    };
    check();
  });
}

/** "All Employee ID Badges Sheet": a small badge per employee of the view, printed together. */
export function BadgeSheetDialog({ employees, onClose }: BadgeSheetDialogProps) {
  const grid = useRef<HTMLDivElement>(null);
  const [preparing, setPreparing] = useState(false);

  const print = async () => {
    const root = grid.current;
    if (!root) return;
    setPreparing(true);
    await qrCodesDrawn(root);
    setPreparing(false);
    await printBadgeDocument([root]);
  };

  return (
    <Modal wide title="All Employee ID Badges Sheet" description={`${employees.length} badges in the current view`} onClose={onClose}>
      {employees.length === 0 ? (
        <EmptyState title="No matching records" text="Change the filters to choose whose badges to print." />
      ) : (
        <div className="badge-sheet-scroll">
          <div className="badge-sheet-grid" ref={grid}>
            {employees.map((employee) => (
              <SheetBadgeCard key={employee.id} employee={employee} />
            ))}
          </div>
        </div>
      )}
      <footer className="form-footer">
        <button type="button" className="button ghost" onClick={onClose}>
          Close
        </button>
        <button type="button" className="button primary" disabled={employees.length === 0 || preparing} onClick={() => void print()}>
          <Printer size={16} aria-hidden="true" />
          {preparing ? 'Preparing badges…' : 'Print All Badges'}
        </button>
      </footer>
    </Modal>
  );
}
