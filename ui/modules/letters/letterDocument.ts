import {
  createPrintDocument,
  documentHtml,
  importContent,
  printDocument,
  type PrintOutcome,
} from '../../core/documents/printDocument';
import letterCss from './letter.css?inline';

const printCss = `
@page { size: A4 portrait; margin: 16mm 18mm; }
html, body { margin: 0; background: #fff; color: #111827; }`;

// A downloaded letter opens in a browser: it gets a frame on screen, none when printed from there.
const previewCss = `
body { padding: 28px 20px; }
.letter-sheet { max-width: 780px; margin: 0 auto; padding: 36px 44px; border: 1px solid #e5e7eb; border-radius: 8px; }
@media print { body { padding: 0; } .letter-sheet { max-width: none; padding: 0; border: 0; border-radius: 0; } }`;

/** The letter sheet as a complete document of its own (A4, no script, inline images only). */
export function letterDocument(sheet: Element, title: string, preview: boolean): Document {
  const doc = createPrintDocument(title, `${letterCss}${printCss}${preview ? previewCss : ''}`);
  doc.body.append(importContent(doc, sheet));
  return doc;
}

/** The downloadable HTML text of a letter. */
export function letterHtml(sheet: Element, title: string): string {
  return documentHtml(letterDocument(sheet, title, true));
}

/** Prints a letter through the host's print service. */
export function printLetter(sheet: Element, title = 'Official HR Document'): Promise<PrintOutcome> {
  return printDocument(letterDocument(sheet, title, false));
}
