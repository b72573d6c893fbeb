// Helpers of the attendance and kiosk end-to-end tests: workspace requests through a page's
// bridge, organization zones that put "now" at a chosen local hour, QR badge videos for
// Chromium's fake camera, and a log of the kiosk's tones.
import { createRequire } from 'node:module';
import { mkdir, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { repoRoot, waitFor } from './launcher.js';

// The client's own QR generator, so the badge is made exactly as the application prints it.
const QRCode = createRequire(path.join(repoRoot, 'ui', 'package.json'))('qrcode');

/** One workspace request through the bridge of `page`; resolves with the envelope. */
export function svc(page, method, payload = {}) {
  return page.evaluate(([m, p]) => window.nuveloHost.request(m, p), [method, payload]);
}

/** Like `svc`, failing the test on an error envelope; resolves with the data. */
export async function must(page, method, payload = {}) {
  const envelope = await svc(page, method, payload);
  if (!envelope.ok) throw new Error(`${method}: ${envelope.error}`);
  return envelope.data;
}

/**
 * An `Etc/GMT±N` zone in which the current local hour is `hour` (give or take the minutes), and
 * the offset in hours. `Etc/GMT-5` is UTC+5.
 */
export function zoneWithLocalHour(hour, now = new Date()) {
  let offset = hour - now.getUTCHours();
  if (offset > 14) offset -= 24;
  if (offset < -12) offset += 24;
  const zone = offset === 0 ? 'Etc/GMT' : offset > 0 ? `Etc/GMT-${offset}` : `Etc/GMT+${-offset}`;
  return { zone, offset };
}

/** The calendar date, `days` from now, in a zone `offset` hours from UTC. */
export function localDate(offset, days = 0, now = Date.now()) {
  return new Date(now + offset * 3_600_000 + days * 86_400_000).toISOString().slice(0, 10);
}

/** The UTC instant of `date` `time` ("HH:MM") in a zone `offset` hours from UTC. */
export function localInstant(date, time, offset) {
  return new Date(Date.parse(`${date}T${time}:00Z`) - offset * 3_600_000).toISOString();
}

export const worker = (firstName, lastName, department = 'Operations', change = {}) => ({
  firstName,
  lastName,
  email: `${firstName.toLowerCase()}@example.com`,
  phone: '+94 77 123 4567',
  department,
  title: 'Associate',
  location: 'Head office',
  type: 'Full-time',
  status: 'Active',
  hireDate: '2025-06-01',
  ...change,
});

/**
 * Writes a Y4M video of one still frame: the QR code of `text` (level H, 4-module quiet zone)
 * on a 640 × 480 picture, black on white or, `inverted`, white on black. Chromium's fake camera
 * plays it in a loop.
 */
export async function badgeVideo(file, text, { inverted = false } = {}) {
  const qr = QRCode.create(text, { errorCorrectionLevel: 'H' });
  const size = qr.modules.size;
  const quiet = 4;
  const width = 640;
  const height = 480;
  const scale = Math.floor(440 / (size + 2 * quiet));
  const side = (size + 2 * quiet) * scale;
  const left = Math.floor((width - side) / 2);
  const top = Math.floor((height - side) / 2);
  const [dark, light] = inverted ? [235, 16] : [16, 235];
  const luma = Buffer.alloc(width * height, light);
  for (let row = 0; row < size; row += 1) {
    for (let column = 0; column < size; column += 1) {
      if (!qr.modules.get(row, column)) continue;
      const y0 = top + (row + quiet) * scale;
      const x0 = left + (column + quiet) * scale;
      for (let y = y0; y < y0 + scale; y += 1) luma.fill(dark, y * width + x0, y * width + x0 + scale);
    }
  }
  const chroma = Buffer.alloc((width / 2) * (height / 2) * 2, 128);
  const header = Buffer.from(`YUV4MPEG2 W${width} H${height} F30:1 Ip A1:1 C420jpeg\nFRAME\n`);
  await writeFile(file, Buffer.concat([header, luma, chroma]));
  return file;
}

/** Page script: records the frequencies of the kiosk's tones in `window.__tones`. */
export const toneLogger = `
  window.__tones = [];
  const setValue = AudioParam.prototype.setValueAtTime;
  AudioParam.prototype.setValueAtTime = function (value, time) {
    if (value > 100) window.__tones.push(value);
    return setValue.call(this, value, time);
  };
`;

/** The visible text of the toast, or '' when none shows. */
export async function toastText(page) {
  const toast = page.locator('.toast');
  return (await toast.count()) > 0 ? (await toast.first().innerText()).trim() : '';
}

/** Organization fields the service wants filled when the set-up is saved. */
export const organization = { companyAddress: 'Colombo', companyPhone: '+94 11 234 5678' };

/** Screenshots of `page` in the light and the dark theme, as e2e/artifacts/<area>/<name>-<theme>.png. */
export async function screenshots(page, area, name) {
  const folder = path.join(repoRoot, 'e2e', 'artifacts', area);
  await mkdir(folder, { recursive: true });
  for (const theme of ['light', 'dark']) {
    await page.evaluate((value) => document.documentElement.setAttribute('data-theme', value), theme);
    await page.waitForTimeout(250);
    await page.screenshot({ path: path.join(folder, `${name}-${theme}.png`) });
  }
  await page.evaluate(() => document.documentElement.setAttribute('data-theme', 'light'));
}

/** Types `code` and Enter as a keyboard-wedge barcode reader does, with nothing focused. */
export async function readerScan(page, code) {
  await page.evaluate(() => document.activeElement instanceof HTMLElement && document.activeElement.blur());
  await page.keyboard.type(code, { delay: 20 });
  await page.keyboard.press('Enter');
}

/** Waits until the kiosk takes scans again. */
export async function kioskReady(page) {
  await waitFor(async () => (await page.getByText(/Ready for next scan in/).count()) === 0, { timeout: 10000, what: 'the cooldown to end' });
}
