import { saveBytesFile } from '../../../core/files/saveFile';
import { isDesktop } from '../../../core/host';
import { useWorkspaceStore } from '../../../core/workspaceStore';
import { pngFilter } from './badgeFiles';

/**
 * Saves a PNG through the save dialog. Inside the desktop application a cancel writes nothing
 * and says nothing; outside it the browser downloads the file.
 */
export async function savePng(bytes: Uint8Array, filename: string, texts: { saved: string; downloaded: string }): Promise<void> {
  const { notify } = useWorkspaceStore.getState();
  try {
    if (!(await saveBytesFile(bytes, filename, pngFilter))) return;
    notify(isDesktop() ? texts.saved : texts.downloaded);
  } catch (failure) {
    notify(failure instanceof Error && failure.message ? failure.message : 'The file could not be saved', true);
  }
}
