import { beforeEach, describe, expect, it } from 'vitest';
import { installFakeHost, ok, printedDocuments } from '../testing/fakeHost';
import { useWorkspaceStore } from '../workspaceStore';
import { createPrintDocument, documentHtml, importContent, printDocument, safeImageSource } from './printDocument';

const hostile = '</title><script>alert(1)</script>';

function sheet(name: string): HTMLElement {
  const root = document.createElement('section');
  const heading = document.createElement('h1');
  heading.textContent = name;
  const photo = document.createElement('img');
  photo.src = 'data:image/png;base64,iVBORw0KGgo=';
  const tracker = document.createElement('img');
  tracker.src = 'https://example.com/pixel.gif';
  const button = document.createElement('button');
  button.textContent = 'Print';
  button.dataset.print = 'hide';
  const link = document.createElement('a');
  link.href = 'javascript:alert(1)';
  link.textContent = 'home';
  link.setAttribute('onclick', 'alert(2)');
  root.append(heading, photo, tracker, button, link);
  return root;
}

describe('documents to print', () => {
  beforeEach(() => useWorkspaceStore.setState({ toast: null }));

  it('keeps names as text, allows no script and only inline images', () => {
    const doc = createPrintDocument(`${hostile} - Payslip`, 'h1 { color: red; }');
    doc.body.append(importContent(doc, sheet(`<b>${hostile}</b>`)));
    const html = documentHtml(doc);
    expect(html.startsWith('<!doctype html>')).toBe(true);
    expect(html).not.toMatch(/<script/i);
    expect(html).not.toMatch(/<b>/);
    expect(html).toContain('&lt;/title&gt;&lt;script&gt;alert(1)&lt;/script&gt; - Payslip</title>');
    expect(html).toContain('Content-Security-Policy');
    expect(html).toContain("default-src 'none'");
    expect(html).toContain('data:image/png;base64,iVBORw0KGgo=');
    expect(html).not.toContain('example.com');
    expect(html).not.toContain('javascript:');
    expect(html).not.toContain('onclick');
    expect(html).not.toContain('>Print<');

    const parsed = new DOMParser().parseFromString(html, 'text/html');
    expect(parsed.title).toBe(`${hostile} - Payslip`);
    expect(parsed.querySelector('h1')?.textContent).toBe(`<b>${hostile}</b>`);
  });

  it.each([
    ['data:image/png;base64,AAAA', true],
    ['data:image/jpeg;base64,/9j/4AAQ==', true],
    ['data:image/svg+xml;base64,PHN2Zz4=', false],
    ['data:text/html;base64,PHNjcmlwdD4=', false],
    ['data:image/png;base64,AA"onerror="x', false],
    ['https://example.com/a.png', false],
    [42, false],
  ])('image source %j is allowed: %s', (source, allowed) => {
    expect(safeImageSource(source) !== null).toBe(allowed);
  });

  it.each([
    ['printed', 'printed', null],
    ['cancelled', 'cancelled', null],
    [new Error('The document could not be printed'), 'failed', 'The document could not be printed'],
  ] as const)('the host answering %s gives %s and toast %j', async (answer, outcome, toast) => {
    installFakeHost(() => ok(null), 'main', answer);
    const doc = createPrintDocument('Badge');
    expect(await printDocument(doc)).toBe(outcome);
    expect(printedDocuments).toHaveLength(1);
    expect(useWorkspaceStore.getState().toast).toEqual(toast === null ? null : { text: toast, error: true });
  });
});
