import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useLocation, useNavigationType } from 'react-router';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { GettingStartedTab } from './GettingStartedTab';
import { UserGuideTab } from './UserGuideTab';

let location = '';
let navigation = '';
function LocationProbe() {
  const current = useLocation();
  location = current.pathname + current.search;
  navigation = useNavigationType();
  return null;
}

function renderAt(path: string, tab: 'getting-started' | 'user-guide') {
  const Tab = tab === 'getting-started' ? GettingStartedTab : UserGuideTab;
  return render(
    <MemoryRouter initialEntries={[path]}>
      <Routes>
        <Route path="*" element={<Tab />} />
      </Routes>
      <LocationProbe />
    </MemoryRouter>,
  );
}

beforeEach(() => {
  location = '';
});

describe('getting started', () => {
  it.each([
    ['Open Opening Hours →', '/settings?tab=attendance'],
    ['Configure Rates & Payroll →', '/settings?tab=payroll'],
    ['Register Employees →', '/employees'],
    ['Open Calendar →', '/leave'],
    ['Launch Punch Kiosk →', '/kiosk'],
  ])('"%s" on /getting-started leads to %s', (label, target) => {
    renderAt('/getting-started', 'getting-started');
    fireEvent.click(screen.getByRole('button', { name: label }));
    expect(location).toBe(target);
  });

  it('highlights the chosen pill and its card; "Replay dashboard guide" sends the tour event', () => {
    const opened = vi.fn();
    window.addEventListener('open-onboarding-tour', opened);
    renderAt('/getting-started', 'getting-started');
    const strip = screen.getByRole('region', { name: 'Your first booking in four steps' });
    expect(within(strip).getByRole('button', { name: /Set your business hours/ }).getAttribute('aria-pressed')).toBe('true');
    fireEvent.click(within(strip).getByRole('button', { name: /Create an appointment/ }));
    expect(within(strip).getByRole('button', { name: /Create an appointment/ }).getAttribute('aria-pressed')).toBe('true');
    expect(screen.getByRole('heading', { name: 'Create an appointment', level: 3 }).closest('article')?.className).toContain('current');
    fireEvent.click(screen.getByRole('button', { name: 'Replay dashboard guide' }));
    expect(opened).toHaveBeenCalledTimes(1);
    window.removeEventListener('open-onboarding-tour', opened);
  });
});

describe('user guide', () => {
  it('filters topics, says when nothing matched and resets', () => {
    renderAt('/user-guide', 'user-guide');
    expect(screen.getByText('16 topics')).toBeTruthy();
    const search = screen.getByRole('searchbox', { name: 'Search the guide' });
    fireEvent.change(search, { target: { value: 'backups' } });
    expect(screen.getByText('1 topics')).toBeTruthy();
    fireEvent.change(search, { target: { value: 'pricing' } });
    expect(screen.getByText('No topics matched your search.')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Reset search' }));
    expect(screen.getByText('16 topics')).toBeTruthy();
  });

  it('opens several cards, each announcing its state, with numbered steps and the action', () => {
    renderAt('/user-guide', 'user-guide');
    const backups = screen.getByRole('button', { name: /Data backups & recovery/ });
    const language = screen.getByRole('button', { name: /Language preferences/ });
    fireEvent.click(backups);
    fireEvent.click(language);
    expect([backups.getAttribute('aria-expanded'), language.getAttribute('aria-expanded')]).toEqual(['true', 'true']);
    const card = backups.closest('article')!;
    expect(within(card).getAllByRole('listitem')).toHaveLength(3);
    fireEvent.click(backups);
    expect(backups.getAttribute('aria-expanded')).toBe('false');
  });

  it('pill 4 clears a search that hides its topic, opens "Attendance & Kiosk PIN" and scrolls it into view', async () => {
    const scrolled = vi.fn();
    Element.prototype.scrollIntoView = scrolled;
    renderAt('/user-guide', 'user-guide');
    fireEvent.change(screen.getByRole('searchbox', { name: 'Search the guide' }), { target: { value: 'backups' } });
    await act(async () => {
      fireEvent.click(screen.getByRole('button', { name: /Create an appointment/ }));
    });
    const topic = screen.getByRole('button', { name: /Attendance & Kiosk PIN/ });
    expect(topic.getAttribute('aria-expanded')).toBe('true');
    expect(scrolled).toHaveBeenCalledWith({ behavior: 'smooth', block: 'center' });
    expect(scrolled.mock.contexts[0]).toBe(topic.closest('article'));
  });

  it.each([
    ['/user-guide', 'Manage Backups →', '/settings?tab=data', 'PUSH'],
    // Inside the settings screen a tab switches in place, as choosing it there does.
    ['/settings?tab=user-guide', 'Manage Backups →', '/settings?tab=data', 'REPLACE'],
    ['/user-guide', 'View Audit Trail →', '/audit', 'PUSH'],
    ['/user-guide', 'Preview Error Screen →', '/error-preview', 'PUSH'],
  ])('on %s, "%s" leads to %s (%s)', (path, label, target, how) => {
    renderAt(path, 'user-guide');
    const topic = guideTopicOf(label);
    fireEvent.click(screen.getByRole('button', { name: topic }));
    fireEvent.click(screen.getByRole('button', { name: label }));
    expect([location, navigation]).toEqual([target, how]);
  });
});

function guideTopicOf(label: string): RegExp {
  const titles: Record<string, RegExp> = {
    'Manage Backups →': /Data backups & recovery/,
    'View Audit Trail →': /Audit trail & activity log/,
    'Preview Error Screen →': /Error recovery & offline resilience/,
  };
  return titles[label]!;
}
