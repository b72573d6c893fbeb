// Screenshots of screens in both themes for looking at: e2e/artifacts/<area>/<name>.png.
import { mkdir } from 'node:fs/promises';
import path from 'node:path';
import { repoRoot, waitFor } from './launcher.js';

/** Saves a screenshot of `page` as e2e/artifacts/<area>/<name>.png once transitions settled. */
export async function screenshot(page, area, name) {
  const folder = path.join(repoRoot, 'e2e', 'artifacts', area);
  await mkdir(folder, { recursive: true });
  await page.waitForTimeout(400);
  await page.screenshot({ path: path.join(folder, `${name}.png`) });
}

/** Switches the shell's theme with its Light / Dark buttons and waits until it applies. */
export async function chooseTheme(page, theme) {
  await page.getByRole('button', { name: theme === 'dark' ? 'Dark' : 'Light' }).first().click();
  await waitFor(async () => (await page.evaluate(() => document.documentElement.dataset.theme)) === theme, { what: `the ${theme} theme` });
}
