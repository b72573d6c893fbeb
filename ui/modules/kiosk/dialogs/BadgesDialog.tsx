import { Printer, ScanLine } from 'lucide-react';
import { useRef, useState } from 'react';
import { Modal } from '../../../core/components/Modal';
import type { Employee } from '../../../core/snapshot';
import { SheetBadgeCard } from '../../employees/badges/SheetBadgeCard';

export interface BadgesDialogProps {
  employees: readonly Employee[];
  company: string;
  onTestScan(employee: Employee): void;
  onClose(): void;
}

/** Every employee's QR badge, to hold to the camera or to print (reached only after staff verification). */
export function BadgesDialog({ employees, company, onTestScan, onClose }: BadgesDialogProps) {
  const sheet = useRef<HTMLDivElement>(null);
  const [printing, setPrinting] = useState(false);
  const shown = employees.filter((employee) => employee.status !== 'Archived');

  const print = async () => {
    const cards = sheet.current ? [sheet.current] : [];
    setPrinting(true);
    try {
      const { printBadgeDocument } = await import('../../employees/badges/printBadgeDocument');
      await printBadgeDocument(cards, `${company || 'Nuvelo'} - Employee Kiosk QR Badges`);
    } finally {
      setPrinting(false);
    }
  };

  return (
    <Modal
      title="Employee Digital & Printed Badges"
      description="Employees can hold these QR badges to the kiosk webcam or print them onto ID cards."
      wide
      onClose={onClose}
    >
      <div className="kiosk-badges">
        {/* Three cards a row, on screen and on the printed A4 sheet. */}
        <div className="badge-sheet-grid" style={{ gridTemplateColumns: 'repeat(3, 1fr)' }} ref={sheet}>
          {shown.map((employee) => (
            <div key={employee.id} className="kiosk-badge-cell">
              <SheetBadgeCard employee={employee} />
              <button type="button" className="button small ghost" data-print="hide" onClick={() => onTestScan(employee)}>
                <ScanLine size={14} aria-hidden="true" />
                Test Scan This Badge
              </button>
            </div>
          ))}
        </div>
      </div>
      <footer className="form-footer">
        <button type="button" className="button ghost" onClick={onClose}>
          Close
        </button>
        <button type="button" className="button primary" disabled={printing || shown.length === 0} onClick={() => void print()}>
          <Printer size={16} aria-hidden="true" />
          Print Badges
        </button>
      </footer>
    </Modal>
  );
}
