/*
 * Documents the program prints or saves: payslips, badges, HR letters.
 *
 * A document is built with DOM APIs in a document of its own, never by pasting values into
 * markup: a name such as `</title><script>` stays text. It carries a content policy that allows
 * no script and no outside resource, and images only as inline PNG, JPEG, WebP or GIF data, so a
 * saved or printed document shows exactly what the program put in it. Inside the desktop host it
 * is printed by the host's print service in a page of its own, so the printed pages never hold
 * the application window.
 */
import { desktopHost } from '../host';
import { useWorkspaceStore } from '../workspaceStore';

export const documentPolicy =
  "default-src 'none'; style-src 'unsafe-inline'; img-src data:; font-src data:; base-uri 'none'; form-action 'none'";

const imagePattern = /^data:image\/(png|jpeg|webp|gif);base64,[A-Za-z0-9+/]+=*$/;

/** The image source when it is inline PNG, JPEG, WebP or GIF data, else null. */
export function safeImageSource(source: unknown): string | null {
  return typeof source === 'string' && imagePattern.test(source) ? source : null;
}

/**
 * A new empty document titled `title` (set as text), with the content policy, UTF-8, language
 * `en` and the style sheet `css`. Append the content to its `body`.
 */
export function createPrintDocument(title: string, css = ''): Document {
  const doc = document.implementation.createHTMLDocument('');
  doc.documentElement.lang = 'en';
  const charset = doc.createElement('meta');
  charset.setAttribute('charset', 'utf-8');
  const policy = doc.createElement('meta');
  policy.httpEquiv = 'Content-Security-Policy';
  policy.content = documentPolicy;
  doc.head.prepend(charset, policy);
  doc.title = title;
  if (css) {
    const style = doc.createElement('style');
    style.textContent = css;
    doc.head.append(style);
  }
  return doc;
}

const droppedTags = new Set(['script', 'iframe', 'frame', 'object', 'embed', 'link', 'base', 'meta']);

/**
 * Copies rendered content (a payslip sheet, badge cards, a letter) into `doc`, leaving out what
 * a document must not carry (scripts, frames, event-handler attributes, links, images that are
 * not inline image data) and what is marked `data-print="hide"` (buttons and hints of the screen).
 */
export function importContent(doc: Document, content: Node): Node {
  const copy = doc.importNode(content, true);
  if (!(copy instanceof Element || copy instanceof DocumentFragment)) return copy;
  const elements = copy instanceof Element ? [copy, ...copy.querySelectorAll('*')] : [...copy.querySelectorAll('*')];
  for (const element of elements) {
    const tag = element.tagName.toLowerCase();
    if (droppedTags.has(tag) || element.getAttribute('data-print') === 'hide') {
      element.remove();
      continue;
    }
    for (const attribute of [...element.attributes]) {
      const name = attribute.name.toLowerCase();
      if (name.startsWith('on') || ['srcdoc', 'srcset', 'href', 'xlink:href', 'action', 'formaction'].includes(name)) {
        element.removeAttribute(attribute.name);
      }
    }
    if (tag === 'img' && !safeImageSource(element.getAttribute('src'))) element.remove();
  }
  return copy;
}

/** The complete HTML text of a document. */
export function documentHtml(doc: Document): string {
  return `<!doctype html>\n${doc.documentElement.outerHTML}`;
}

export type PrintOutcome = 'printed' | 'cancelled' | 'failed';

/**
 * Prints a complete document: through the host's print service in the desktop application,
 * through a hidden frame elsewhere. A failure shows as an error toast; a cancel shows nothing.
 */
export async function printDocument(doc: Document): Promise<PrintOutcome> {
  const html = documentHtml(doc);
  const host = desktopHost();
  if (!host) return printInFrame(html);
  try {
    return await host.print(html);
  } catch (failure) {
    const text = failure instanceof Error && failure.message ? failure.message : 'The document could not be printed';
    useWorkspaceStore.getState().notify(text, true);
    return 'failed';
  }
}

// Outside the desktop host (a plain browser during development) the document prints from a
// hidden frame; the outcome of the browser's print dialog cannot be known there.
function printInFrame(html: string): Promise<PrintOutcome> {
  return new Promise((resolve) => {
    const frame = document.createElement('iframe');
    frame.setAttribute('aria-hidden', 'true');
    frame.style.cssText = 'position:fixed;left:-9999px;top:0;width:210mm;height:297mm;border:0;opacity:0;pointer-events:none';
    frame.srcdoc = html;
    frame.onload = () => {
      try {
        frame.contentWindow?.print();
        resolve('printed');
      } catch {
        resolve('failed');
      }
      setTimeout(() => frame.remove(), 1_500);
    };
    document.body.append(frame);
  });
}
