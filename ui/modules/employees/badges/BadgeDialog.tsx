import { Check, Copy, Download, IdCard, Printer, QrCode } from 'lucide-react';
import { useRef } from 'react';
import { copyPng, copyText } from '../../../core/clipboard';
import { Modal } from '../../../core/components/Modal';
import type { Employee } from '../../../core/snapshot';
import { useWorkspaceStore } from '../../../core/workspaceStore';
import { useTemporaryFlag } from '../useTemporaryFlag';
import { BadgeCard } from './BadgeCard';
import { badgeCardPng } from './badgeCardPng';
import { employeeFileName } from './badgeFiles';
import { badgeQrDataUrl, dataUrlBytes } from './badgeQr';
import { printBadgeDocument } from './printBadgeDocument';
import { savePng } from './saveImage';

export interface BadgeDialogProps {
  employee: Employee;
  company: string;
  onClose(): void;
}

/** "Employee ID Badge & QR Code": the lanyard card and the ways to hand it out. */
export function BadgeDialog({ employee, company, onClose }: BadgeDialogProps) {
  const notify = useWorkspaceStore((state) => state.notify);
  const card = useRef<HTMLElement>(null);
  const [imageCopied, markImageCopied] = useTemporaryFlag(3_000);
  const [codeCopied, markCodeCopied] = useTemporaryFlag(2_000);
  const name = `${employee.firstName} ${employee.lastName}`;

  const print = () => {
    if (card.current) void printBadgeDocument([card.current], `ID Badge - ${name}`);
  };

  const saveQr = async () => {
    const bytes = dataUrlBytes(await badgeQrDataUrl(employee.code));
    await savePng(bytes, employeeFileName(employee, '-qr.png'), {
      saved: 'QR Code image saved successfully to your computer!',
      downloaded: 'QR Code downloaded!',
    });
  };

  const copyQr = async () => {
    const png = new Blob([dataUrlBytes(await badgeQrDataUrl(employee.code)) as BlobPart], { type: 'image/png' });
    if (await copyPng(png)) {
      markImageCopied();
      notify('QR Code image copied to clipboard! Paste directly into WhatsApp or Email (Ctrl+V).');
    } else {
      notify('Could not copy image directly. Click "Save QR Image (PNG)" instead.', true);
    }
  };

  const saveCard = async () => {
    let png: Blob;
    try {
      png = await badgeCardPng(employee, company);
    } catch (failure) {
      notify(failure instanceof Error ? failure.message : 'Failed to process image', true);
      return;
    }
    await savePng(new Uint8Array(await png.arrayBuffer()), employeeFileName(employee, '-id-badge.png'), {
      saved: 'Full ID Badge card saved successfully!',
      downloaded: 'Full ID Badge card downloaded!',
    });
  };

  const copyCode = async () => {
    if (await copyText(employee.code)) {
      markCodeCopied();
      notify(`Copied ${employee.code} to clipboard`);
    } else {
      notify('Failed to copy text', true);
    }
  };

  return (
    <Modal wide title="Employee ID Badge & QR Code" description={`${name} (${employee.code}) · ${employee.title}`} onClose={onClose}>
      <div className="badge-dialog">
        <BadgeCard employee={employee} company={company} ref={card} />
        <div className="badge-actions">
          <button type="button" className="button primary wide" onClick={print}>
            <Printer size={16} aria-hidden="true" />
            Print ID Badge (Lanyard)
          </button>
          <button type="button" className="button ghost wide" onClick={() => void saveQr()}>
            <Download size={16} aria-hidden="true" />
            Save QR Code to PC (PNG)
          </button>
          <button type="button" className="button ghost wide" onClick={() => void copyQr()}>
            {imageCopied ? <Check size={16} aria-hidden="true" /> : <QrCode size={16} aria-hidden="true" />}
            {imageCopied ? 'Copied! Ready to Paste' : 'Copy QR Image (for WhatsApp)'}
          </button>
          <button type="button" className="button ghost wide" onClick={() => void saveCard()}>
            <IdCard size={16} aria-hidden="true" />
            Save Full ID Badge Card (PNG)
          </button>
          <button type="button" className="button ghost wide" onClick={() => void copyCode()}>
            {codeCopied ? <Check size={16} aria-hidden="true" /> : <Copy size={16} aria-hidden="true" />}
            {codeCopied ? 'Employee ID Copied!' : `Copy Code (${employee.code})`}
          </button>
          <section className="badge-instructions" aria-label="How to provide to employee:">
            <h3>How to provide to employee:</h3>
            <ol>
              <li>Print the lanyard badge, or save the QR code and send it to the employee.</li>
              <li>The employee shows the QR code to the punch kiosk camera to clock in and out.</li>
              <li>Lost badge? Print it again at any time: the code stays the same.</li>
            </ol>
            <p className="form-note">Works 100% offline. No internet connection or cloud service required to scan.</p>
          </section>
        </div>
      </div>
    </Modal>
  );
}
