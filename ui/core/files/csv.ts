// CSV text as spreadsheets write and read it (RFC 4180), with formula protection on the way out.

const byteOrderMark = '\uFEFF';
const formulaStart = /^\s*[=+@-]/;

/** A CSV text the reader cannot take apart; the message names the line. */
export class CsvError extends Error {}

function cellText(value: unknown): string {
  const text = value === null || value === undefined ? '' : String(value);
  const safe = formulaStart.test(text) ? `'${text}` : text;
  return `"${safe.replace(/"/g, '""')}"`;
}

/**
 * A UTF-8 CSV document: byte-order mark, header line, one line per row, CR LF between lines,
 * every cell quoted; a cell that a spreadsheet would run as a formula gets an apostrophe first.
 */
export function buildCsv(headers: readonly string[], rows: readonly (readonly unknown[])[]): string {
  return byteOrderMark + [headers, ...rows].map((row) => row.map(cellText).join(',')).join('\r\n');
}

export type CsvDelimiter = ',' | ';' | '\t';

/** The delimiter of a header line, counting only characters outside double quotes. */
export function detectDelimiter(line: string): CsvDelimiter {
  let commas = 0;
  let semicolons = 0;
  let tabs = 0;
  let quoted = false;
  for (const char of line) {
    if (char === '"') quoted = !quoted;
    else if (!quoted && char === ',') commas += 1;
    else if (!quoted && char === ';') semicolons += 1;
    else if (!quoted && char === '\t') tabs += 1;
  }
  if (semicolons > commas && semicolons >= tabs) return ';';
  if (tabs > commas && tabs > semicolons) return '\t';
  return ',';
}

/**
 * Splits CSV text into rows of raw fields. A double quote opens quoting only at the start of a
 * field (after optional blanks) and is an ordinary character anywhere else, so a stray quote
 * such as `27" Monitor` stays in its field instead of swallowing the rest of the file.
 */
export function splitCsv(text: string, delimiter: CsvDelimiter): string[][] {
  const rows: string[][] = [];
  let row: string[] = [];
  let field = '';
  let fieldStart = true;
  let line = 1;
  let i = 0;
  const endField = () => {
    row.push(field);
    field = '';
    fieldStart = true;
  };
  while (i < text.length) {
    const char = text[i] as string;
    if (fieldStart && (char === ' ' || char === '\t') && char !== delimiter) {
      field += char;
      i += 1;
      continue;
    }
    if (fieldStart && char === '"') {
      const openedOn = line;
      field = '';
      i += 1;
      for (;;) {
        if (i >= text.length) throw new CsvError(`The CSV file has an unmatched double quote (line ${openedOn}).`);
        const inner = text[i] as string;
        if (inner === '"') {
          if (text[i + 1] === '"') {
            field += '"';
            i += 2;
            continue;
          }
          i += 1;
          break;
        }
        if (inner === '\n' || (inner === '\r' && text[i + 1] !== '\n')) line += 1;
        field += inner;
        i += 1;
      }
      fieldStart = false;
      continue;
    }
    fieldStart = false;
    if (char === delimiter) {
      endField();
      i += 1;
    } else if (char === '\r' || char === '\n') {
      endField();
      rows.push(row);
      row = [];
      i += char === '\r' && text[i + 1] === '\n' ? 2 : 1;
      line += 1;
    } else {
      field += char;
      i += 1;
    }
  }
  if (!fieldStart || field.length > 0 || row.length > 0) {
    endField();
    rows.push(row);
  }
  return rows;
}

const protectedStart = /^'[=+@-]/;

/** The header key of a column: lower case, only a-z and 0-9. */
export function csvHeaderKey(header: string): string {
  return header.toLowerCase().replace(/[^a-z0-9]/g, '');
}

/**
 * Reads CSV text into records keyed by header key (see `csvHeaderKey`). The delimiter is
 * detected from the first line; fields are trimmed; empty rows are dropped; without a header
 * and at least one data row there are no records. A field that `buildCsv` protected loses its
 * apostrophe. Throws `CsvError` for a quote that never closes.
 */
export function parseCsv(text: string): Record<string, string>[] {
  const body = (text.startsWith(byteOrderMark) ? text.slice(1) : text).trim();
  if (body.length === 0) return [];
  const firstLine = body.split(/\r\n|\r|\n/, 1)[0] ?? '';
  const rows = splitCsv(body, detectDelimiter(firstLine))
    .map((fields) => fields.map((field) => field.trim()))
    .filter((fields) => fields.some((field) => field.length > 0));
  const [header, ...data] = rows;
  if (!header || data.length === 0) return [];
  const keys = header.map(csvHeaderKey);
  return data.map((fields) => {
    const record: Record<string, string> = {};
    keys.forEach((key, index) => {
      const value = fields[index] ?? '';
      record[key] = protectedStart.test(value) ? value.slice(1) : value;
    });
    return record;
  });
}
