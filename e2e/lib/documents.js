// Reading what the application wrote: PDF files (poppler's pdftotext and pdfinfo) and CSV
// exports, with the export format built independently here as the oracle.
import { execFileSync } from 'node:child_process';

/** The text of a PDF, laid out, NFKC-normalised with no-break spaces as plain spaces. */
export function pdfText(file) {
  return execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' }).normalize('NFKC').replace(/\u00a0/g, ' ');
}

/** pdfinfo's fields of a PDF as an object ("Pages", "Page size", "Title", ...). */
export function pdfInfo(file) {
  const info = {};
  for (const line of execFileSync('pdfinfo', [file], { encoding: 'utf8' }).split('\n')) {
    const match = /^([^:]+):\s*(.*)$/.exec(line);
    if (match) info[match[1]] = match[2];
  }
  return info;
}

function csvField(value) {
  let text = value === null || value === undefined ? '' : typeof value === 'string' ? value : JSON.stringify(value);
  if (/^\s*[=+\-@]/.test(text) || /^[\t\r\n]/.test(text)) text = `'${text}`;
  return `"${text.replace(/"/g, '""')}"`;
}

/**
 * The bytes an export of `rows` must hold: a byte order mark, the first row's member names in
 * ascending byte order as the header, every field quoted (formula-guarded), CR LF between lines
 * and none after the last.
 */
export function expectedCsv(rows) {
  const columns = Object.keys(rows[0]).sort((a, b) => Buffer.compare(Buffer.from(a), Buffer.from(b)));
  const lines = [columns.map(csvField).join(','), ...rows.map((row) => columns.map((column) => csvField(row[column])).join(','))];
  return Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from(lines.join('\r\n'), 'utf8')]);
}
