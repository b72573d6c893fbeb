import { Printer, ScanLine } from 'lucide-react';
import { useRef, useState } from 'react';
import { Modal } from '../../../core/components/Modal';
import { QrImage } from '../../../core/components/QrImage';
import type { Employee } from '../../../core/snapshot';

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
    const cards = [...(sheet.current?.querySelectorAll('.kiosk-badge') ?? [])];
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
      <div className="kiosk-badges" ref={sheet}>
        {shown.map((employee) => (
          <article key={employee.id} className="kiosk-badge" aria-label={`Badge of ${employee.firstName} ${employee.lastName}`}>
            <span className="kiosk-badge-company">{company}</span>
            <span className="kiosk-badge-code">{employee.code}</span>
            <QrImage value={employee.code} size={110} />
            <strong>{`${employee.firstName} ${employee.lastName}`}</strong>
            <small>{employee.title}</small>
            <small>{employee.department}</small>
            <button type="button" className="button small ghost" data-print="hide" onClick={() => onTestScan(employee)}>
              <ScanLine size={14} aria-hidden="true" />
              Test Scan This Badge
            </button>
          </article>
        ))}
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
