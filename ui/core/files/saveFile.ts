import { desktopHost } from '../host';
import { hrRequest } from '../request/hrRequest';

export interface SaveFilter {
  /** The name of the save dialog's filter, e.g. "CSV Spreadsheet". */
  filterName: string;
  /** The file extension without the point, e.g. "csv". */
  extension: string;
  /** The media type of a browser download outside the desktop host. */
  mediaType: string;
}

export const csvFilter: SaveFilter = { filterName: 'CSV Spreadsheet', extension: 'csv', mediaType: 'text/csv;charset=utf-8;' };

/**
 * Saves bytes through the native save dialog: true when written, false when the user cancelled.
 * Fails with the service's text (a refused destination, a file too large). Outside the desktop
 * host it starts a browser download and yields true.
 */
export async function saveBytesFile(bytes: Uint8Array, filename: string, filter: SaveFilter): Promise<boolean> {
  if (!desktopHost()) {
    const url = URL.createObjectURL(new Blob([bytes as BlobPart], { type: filter.mediaType }));
    const link = document.createElement('a');
    link.href = url;
    link.download = filename;
    link.click();
    setTimeout(() => URL.revokeObjectURL(url), 1_000);
    return true;
  }
  const reply = await hrRequest('saveFile', {
    filename,
    bytes: Array.from(bytes),
    filterName: filter.filterName,
    filterExtension: filter.extension,
  });
  return reply.saved;
}

/** Saves a text as UTF-8 (see `saveBytesFile`); CSV unless another filter is given. */
export function saveTextFile(text: string, filename: string, filter: SaveFilter = csvFilter): Promise<boolean> {
  return saveBytesFile(new TextEncoder().encode(text), filename, filter);
}
