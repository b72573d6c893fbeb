// QR badges read from the real camera stream: Chromium's fake camera plays a Y4M video of an
// employee's badge (once black on white, once inverted), the kiosk over the main window clocks
// that employee in with a webcam audit photo, and the badge held in front of the camera for ten
// seconds more makes no second punch. A camera that is refused leaves the kiosk on manual entry.
import assert from 'node:assert/strict';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { badgeVideo, must, organization, screenshots, toastText, worker } from '../lib/attendance.js';
import { waitFor } from '../lib/launcher.js';
import { launchSeeded } from '../lib/seed.js';

async function kioskWithBadge(t, inverted) {
  const folder = await mkdtemp(path.join(tmpdir(), 'nuvelo-badge-video-'));
  t.after(() => rm(folder, { recursive: true, force: true }));
  const video = await badgeVideo(path.join(folder, 'badge.y4m'), 'EMP-0001', { inverted });
  const seeded = await launchSeeded(t, {
    settings: { ...organization, timezone: 'UTC' },
    requests: [
      { method: 'saveEmployee', payload: worker('Ada', 'Perera') },
      { method: 'saveEmployee', payload: worker('Ben', 'Silva') },
    ],
    launch: { chromiumFlags: `--use-fake-device-for-media-stream --use-file-for-fake-video-capture=${video}` },
  });
  const { main } = seeded;
  // The kiosk over the main window: the camera starts at once and scans.
  await main.evaluate(() => (window.location.hash = '#/kiosk'));
  await main.getByText('Locked Kiosk Station').waitFor({ timeout: 30000 });
  return { ...seeded, ada: seeded.envelopes.at(-1).data.employees.find((employee) => employee.code === 'EMP-0001') };
}

async function scannedOnce(main, ada) {
  await main.getByText('Scanned: Ada Perera (EMP-0001)').waitFor({ timeout: 30000 });
  const banner = main.locator('.punch-banner');
  await banner.getByText('CLOCK IN').waitFor({ timeout: 15000 });
  await banner.getByText('Photo Verified').waitFor();
  const records = (await must(main, 'snapshot')).attendance.filter((record) => record.employeeId === ada.id);
  assert.equal(records.length, 1);
  assert.equal(records[0].clockOut, null);
  const photo = await main.evaluate(async (key) => {
    const stored = JSON.parse(localStorage.getItem('nuvelo_attendance_audit_photos'))[key];
    const image = new Image();
    image.src = stored.clockInPhoto;
    await image.decode();
    return [image.width, image.height];
  }, `${records[0].workDate}::${ada.id}`);
  assert.deepEqual(photo, [320, 240]);
  return records[0];
}

test('a QR badge shown to the camera clocks its employee in once, however long it is held', async (t) => {
  const { main, ada } = await kioskWithBadge(t, false);
  const first = await scannedOnce(main, ada);
  await screenshots(main, 'kiosk', 'kiosk-camera-scan');
  // Ten more seconds in front of the camera: every further reading is refused, nothing changes.
  await waitFor(async () => /Ada is already clocked in today \(since \d\d:\d\d\)\./.test(await toastText(main)), {
    timeout: 15000,
    what: 'the repeat refusal',
  });
  await main.waitForTimeout(10000);
  const records = (await must(main, 'snapshot')).attendance.filter((record) => record.employeeId === ada.id);
  assert.deepEqual(records, [first]);
});

test('an inverted QR badge is read too; a refused camera leaves manual entry', async (t) => {
  const { main, ada } = await kioskWithBadge(t, true);
  await scannedOnce(main, ada);

  await main.addInitScript(() => {
    navigator.mediaDevices.getUserMedia = () => Promise.reject(new DOMException('Permission denied', 'NotAllowedError'));
  });
  await main.reload();
  // The window is still held by the kiosk after the reload.
  await main.getByText('Manual Code Punch Active').waitFor({ timeout: 30000 });
  await main.getByText('No webcam detected. Punch using your Employee Code or USB barcode reader.').waitFor();
  await main.getByRole('button', { name: 'Turn Camera On' }).waitFor();
  await waitFor(async () => (await toastText(main)).includes('Webcam access unavailable or disabled. Use USB scanner or emergency manual entry.'), {
    what: 'the camera failure message',
  });
  assert.equal(await main.evaluate(() => window.location.hash), '#/kiosk');
  await screenshots(main, 'kiosk', 'kiosk-manual');
});
