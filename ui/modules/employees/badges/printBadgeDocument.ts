import { createPrintDocument, importContent, printDocument, type PrintOutcome } from '../../../core/documents/printDocument';
import badgeCss from './badge.css?inline';

const pageCss = `${badgeCss}
html, body { margin: 0; background: #fff; }`;

/**
 * Prints rendered badges (lanyard cards, a sheet of small cards) on A4 with the badge styles.
 * The cards are copied with the document rules (no script, only inline images), so a name such
 * as `<img onerror=…>` prints as text. Resolves with the print outcome; a failure has already
 * shown its error toast and a cancel shows nothing.
 */
export function printBadgeDocument(cards: readonly Element[], title = 'Employee ID Badge'): Promise<PrintOutcome> {
  const doc = createPrintDocument(title, pageCss);
  const page = doc.createElement('main');
  page.className = 'badge-print';
  for (const card of cards) page.append(importContent(doc, card));
  doc.body.append(page);
  return printDocument(doc);
}
