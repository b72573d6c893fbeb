import { describe, expect, it } from 'vitest';
import { resolveTab } from './tabs';

describe('the open settings tab', () => {
  it.each([
    ['/settings', '', 'general'],
    ['/settings', '?tab=kiosk', 'kiosk'],
    ['/settings', '?tab=nowhere', 'general'],
    ['/settings', '?tab=', 'general'],
    ['/settings', '?tab=user-guide', 'user-guide'],
    ['/getting-started', '?tab=kiosk', 'getting-started'],
    ['/user-guide', '', 'user-guide'],
  ])('%s%s opens %s', (pathname, search, tab) => {
    expect(resolveTab(pathname, search)).toBe(tab);
  });
});
