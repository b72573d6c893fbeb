// The printed payslip: the rendered sheet in a document of its own, on A4.
import { createPrintDocument, importContent, printDocument, type PrintOutcome } from '../../core/documents/printDocument';
import sheetCss from './payslipSheet.css?inline';

const pageCss = `
@page { size: A4 portrait; margin: 14mm 16mm; }
html, body { margin: 0; padding: 0; background: #fff; }
body {
  font-family: 'Segoe UI', 'Helvetica Neue', Arial, sans-serif;
  font-size: 10pt;
  line-height: 1.5;
  color: #1c2a3f;
  -webkit-print-color-adjust: exact;
  print-color-adjust: exact;
}
.payslip-sheet { padding: 0; border-radius: 0; font-size: 10pt; }
`;

/** Prints `sheet` (the rendered payslip) as a document titled `title`. */
export function printPayslip(sheet: HTMLElement, title: string): Promise<PrintOutcome> {
  const doc = createPrintDocument(title, `${sheetCss}\n${pageCss}`);
  doc.body.append(importContent(doc, sheet));
  return printDocument(doc);
}
