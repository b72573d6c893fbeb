import { render, screen, waitFor } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { useProfileStore } from '../../../core/stores/profileStore';
import { installFakeHost, ok, printedDocuments } from '../../../core/testing/fakeHost';
import { makeEmployee } from '../testing/employees';
import { BadgeCard } from './BadgeCard';
import { printBadgeDocument } from './printBadgeDocument';

const hostile = '<img src=x onerror=alert(1)>';

const sampleEmployee = makeEmployee({ id: 'e1', code: 'EMP-0001', firstName: hostile, lastName: '</title><h1>Y' });

describe('printBadgeDocument', () => {
  it('prints the rendered card on A4 as text, titled, without script or outside images', async () => {
    installFakeHost(() => ok(null));
    useProfileStore.setState({ profiles: { e1: { avatarUrl: 'javascript:alert(1)' } } });
    render(<BadgeCard employee={sampleEmployee} company="Acme" />);
    await waitFor(() => expect(screen.getByAltText('QR Code for EMP-0001')).toBeTruthy());
    const card = screen.getByRole('article');

    expect(await printBadgeDocument([card], `ID Badge - ${hostile} </title><h1>Y`)).toBe('printed');
    const html = printedDocuments[0] ?? '';
    expect(html).not.toMatch(/<script/i);
    expect(html).not.toContain('javascript:');
    expect(html).toContain('Content-Security-Policy');
    const printed = new DOMParser().parseFromString(html, 'text/html');
    expect(printed.title).toBe(`ID Badge - ${hostile} </title><h1>Y`);
    expect(printed.querySelector('h1')).toBeNull();
    expect(printed.querySelector('.id-badge-name')?.textContent).toBe(`${hostile} </title><h1>Y`);
    expect([...printed.querySelectorAll('img')].map((image) => image.getAttribute('alt'))).toEqual(['QR Code for EMP-0001']);
    expect(printed.querySelector('.badge-print .id-badge-code strong')?.textContent).toBe('EMP-0001');
  });

  it('answers the outcome of the print dialog and shows a failure', async () => {
    installFakeHost(() => ok(null), 'main', 'cancelled');
    expect(await printBadgeDocument([document.createElement('article')])).toBe('cancelled');
    expect(new DOMParser().parseFromString(printedDocuments[0] ?? '', 'text/html').title).toBe('Employee ID Badge');
  });
});
