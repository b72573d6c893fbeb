// The employee screens on the real binary: directory, add form through all tabs, profile,
// badges (PNG saved through the scripted save dialog and decoded), CSV template round trip,
// HR letters printed to PDF, schedules, and what each role is shown. Screenshots of each screen
// and dialog in both themes go to e2e/artifacts/employees/.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { copyFile, mkdir, mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import jsQR from 'jsqr';
import { PNG } from 'pngjs';
import { launchApp, repoRoot, waitFor } from '../lib/launcher.js';
import { administrator, headless, markTourSeen, seededUserIds, seedWorkspace, signInThroughUi } from '../lib/seed.js';

const artifacts = path.join(repoRoot, 'e2e', 'artifacts', 'employees');

async function screenshot(page, name) {
  await mkdir(artifacts, { recursive: true });
  await page.waitForTimeout(250);
  await page.screenshot({ path: path.join(artifacts, `${name}.png`) });
}

async function setTheme(page, theme) {
  await page.evaluate((value) => {
    document.documentElement.dataset.theme = value;
  }, theme);
}

/** Screenshots in both themes, then back to light. */
async function bothThemes(page, name) {
  for (const theme of ['light', 'dark']) {
    await setTheme(page, theme);
    await screenshot(page, `${name}-${theme}`);
  }
  await setTheme(page, 'light');
}

const person = (firstName, lastName, department, title, extra = {}) => ({
  method: 'saveEmployee',
  payload: {
    firstName,
    lastName,
    email: `${firstName.toLowerCase()}.${lastName.toLowerCase()}@example.com`,
    phone: '+94 77 000 0000',
    department,
    title,
    location: 'Head office',
    type: 'Full-time',
    status: 'Active',
    hireDate: '2025-03-05',
    salary: 15000000,
    ...extra,
  },
});

export const roster = [
  person('Dinesh', 'Perera', 'Management', 'Managing Director', { salary: 45000000 }),
  person('Amaya', 'Silva', 'Engineering', 'Engineering Lead'),
  person('Kasun', 'Fernando', 'Engineering', 'Software Engineer'),
  person('Nadia', 'Rahman', 'Engineering', 'QA Engineer', { status: 'Onboarding' }),
  person('Ishan', 'Jayasuriya', 'Design', 'Product Designer'),
  person('Tharushi', 'Wickramasinghe', 'People', 'HR Manager'),
  person('Ruwan', 'Bandara', 'Operations', 'Operations Coordinator'),
  person('Old', 'Timer', 'Operations', 'Clerk', { status: 'Archived' }),
  person('Zara', 'Mendis', 'Finance', 'Accountant'),
  person('<img src=x onerror=alert(1)>', '</title><h1>Y', 'Design', 'Intern', { email: 'hostile@example.com', salary: 0 }),
];

// Fourteen hours east of UTC the date is already tomorrow from 10:00 UTC on; eleven hours west
// it is still yesterday before 11:00 UTC: "today" must be the organization's date.
const zone = new Date().getUTCHours() >= 10 ? 'Pacific/Kiritimati' : 'Pacific/Pago_Pago';
const utcDate = () => new Date().toISOString().slice(0, 10);

export const staffUsers = [
  { name: 'Harriet Manager', email: 'hr@example.com', role: 'HR Manager' },
  { name: 'Otto Officer', email: 'officer@example.com', role: 'Attendance Officer' },
  { name: 'Ava Auditor', email: 'auditor@example.com', role: 'Auditor' },
].map((user) => ({ ...user, password: 'staff-password-1' }));

/**
 * A workspace with the roster, the staff accounts and profiles for the first two people, and the
 * application started on it with `dialogAnswers`; signed in as the administrator.
 */
async function startWorkspace(t, dialogAnswers) {
  const seeded = await seedWorkspace({
    settings: { company: 'Lanka Tea Traders', companyAddress: '42 Galle Road, Colombo 03', companyPhone: '+94 11 234 5678', timezone: zone },
    requests: [
      ...roster,
      { method: 'saveShift', payload: { name: 'Night Watch', start: '22:00', end: '06:00', breakMinutes: 30, color: 'rose' } },
      ...staffUsers.map((user) => ({ method: 'createUser', payload: user })),
    ],
  });
  const employees = seeded.envelopes.at(-1).data.employees;
  const byName = (first) => employees.find((employee) => employee.firstName === first);
  const profiles = {
    [byName('Dinesh').id]: {
      nationalId: '197512345678', dateOfBirth: '1975-04-12', gender: 'Male', maritalStatus: 'Married',
      addressStreet: '12 Flower Road', addressCity: 'Colombo 07', addressCountry: 'Sri Lanka',
      bankName: 'Commercial Bank', bankAccountNumber: '8001234567', bankAccountName: 'D. Perera', bankPaymentMethod: 'Bank Transfer',
      emergencyName: 'Shanika Perera', emergencyRelationship: 'Spouse', emergencyPhone: '+94 77 111 2222',
    },
  };
  const login = { method: 'login', payload: { email: administrator.email, password: administrator.password } };
  const [, stored] = await headless(seeded.dataDir, [login, { method: 'saveStore', payload: { key: 'employee_profiles', data: JSON.stringify(profiles) } }]);
  assert.equal(stored.ok, true, stored.error);
  const app = await launchApp({ dataDir: seeded.dataDir, dialogAnswers });
  t.after(async () => {
    await app.stop();
    await rm(seeded.dataDir, { recursive: true, force: true });
  });
  const main = await app.page('main');
  await waitFor(() => main.getByLabel('Email address').isVisible().catch(() => false), { timeout: 30000, what: 'the sign-in screen' });
  await markTourSeen(main, seededUserIds([seeded.snapshot, ...seeded.envelopes.map((envelope) => envelope.data)]));
  await signInThroughUi(main);
  await main.setViewportSize({ width: 1440, height: 900 }).catch(() => undefined);
  return { app, main, dataDir: seeded.dataDir, byName };
}


async function openScreen(main, route, area) {
  await main.evaluate((hash) => {
    window.location.hash = hash;
  }, route);
  await main.locator(`[data-screen="${area}"]`).waitFor();
}

const dialog = (main, name) => main.getByRole('dialog', { name });

async function expectToast(main, text) {
  const toast = main.locator('.toast', { hasText: text });
  await toast.waitFor({ timeout: 30000 });
  await main.getByRole('button', { name: 'Dismiss notification' }).click().catch(() => undefined);
}

async function service(main, method, payload = {}) {
  const envelope = await main.evaluate(([m, p]) => window.nuveloHost.request(m, p), [method, payload]);
  assert.equal(envelope.ok, true, envelope.error);
  return envelope.data;
}

async function waitForFile(file) {
  await waitFor(() => existsSync(file), { timeout: 20000, what: file });
  return readFileSync(file);
}

/** A printed or saved document, kept beside the screenshots (and as a picture when a PDF). */
async function keep(file) {
  await mkdir(artifacts, { recursive: true });
  const kept = path.join(artifacts, path.basename(file));
  await copyFile(file, kept);
  if (file.endsWith('.pdf')) execFileSync('pdftoppm', ['-png', '-r', '60', '-f', '1', '-l', '1', kept, kept.replace(/\.pdf$/, '')]);
}

/** Closes whatever dialog a failed step left open and empties the directory search. */
async function resetView(main) {
  for (let i = 0; i < 5 && (await main.getByRole('dialog').count()) > 0; i++) {
    await main.keyboard.press('Escape');
    await main.waitForTimeout(200);
  }
  if ((await main.getByRole('dialog').count()) > 0) await screenshot(main, 'stuck-dialog');
  const clear = main.getByRole('button', { name: 'Clear search' });
  if (await clear.count()) await clear.click();
}

/** Types into the directory search and waits until the table shows `count` people. */
async function searchDirectory(main, text, count = 1) {
  await main.getByLabel('Search employees').fill(text);
  await main.getByText(`${count} people in view`).waitFor();
}

function pdfText(file) {
  return execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' });
}

/** Every page of the PDF is A4 portrait (595 x 842 points, within a point). */
function assertA4(file) {
  const sizes = [...execFileSync('pdfinfo', ['-f', '1', '-l', '99', file], { encoding: 'utf8' }).matchAll(/size:\s+([\d.]+) x ([\d.]+)/g)];
  assert.ok(sizes.length > 0, 'the PDF has pages');
  for (const [, width, height] of sizes) assert.ok(Math.abs(width - 595) <= 1 && Math.abs(height - 842) <= 1, `${width} x ${height}`);
}

function decodeQr(png) {
  return jsQR(new Uint8ClampedArray(png.data), png.width, png.height)?.data ?? null;
}

function pixel(png, x, y) {
  const at = (y * png.width + x) * 4;
  return `#${[...png.data.subarray(at, at + 3)].map((byte) => byte.toString(16).padStart(2, '0')).join('')}`;
}

// Texts of the application window that a printed document must never hold.
const windowTexts = ['Employee directory', 'Offline Document & Letter Generator', 'Select Employee', 'Print ID Badge (Lanyard)', 'Sign out', 'Notifications'];

/** A PNG of `width` x `height` drawn in the page (a photo to upload). */
async function photoPng(main, width, height) {
  const base64 = await main.evaluate(([w, h]) => {
    const canvas = document.createElement('canvas');
    canvas.width = w;
    canvas.height = h;
    const context = canvas.getContext('2d');
    context.fillStyle = '#1d4ed8';
    context.fillRect(0, 0, w, h);
    context.fillStyle = '#f59e0b';
    context.fillRect(w / 2 - 100, h / 2 - 100, 200, 200);
    return canvas.toDataURL('image/png').split(',')[1];
  }, [width, height]);
  return Buffer.from(base64, 'base64');
}

test('employee screens for the administrator, then what every role is shown', async (t) => {
  const files = await mkdtemp(path.join(tmpdir(), 'nuvelo-employees-'));
  t.after(() => rm(files, { recursive: true, force: true }));
  const file = (name) => path.join(files, name);
  const fixtures = {
    stray: file('stray-quote.csv'),
    semicolon: file('semicolon.csv'),
    utf16: file('utf16.csv'),
    refused: file('refused.csv'),
  };
  await writeFile(fixtures.stray, 'First Name,Last Name,Email,Title\nA,One,a1@x.com,27" Monitor Tech\nB,Two,b2@x.com,"Lead\n');
  await writeFile(fixtures.semicolon, 'First Name;Last Name;Work Email;Monthly Salary\nSena;Kumara;sena@example.com;1.200.000,50\nMala;Devi;mala@example.com;85000\n');
  await writeFile(fixtures.utf16, Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from('First Name,Last Name,Email\nÜmit,Çelik,umit@example.com\n', 'utf16le')]));
  await writeFile(fixtures.refused, 'First Name,Last Name,Email\nPriya,Nair,priya@example.com\nLate,Comer,late.comer@example.com\n');
  const answers = [
    file('qr.png'), null, file('card.png'), file('badge.pdf'), file('hostile.pdf'), file('sheet.pdf'),
    file('letter.pdf'), file('letter.html'),
    file('roster-admin.csv'), file('template.csv'), file('template.csv'),
    fixtures.stray, fixtures.semicolon, fixtures.utf16, fixtures.refused,
    file('roster-admin-again.csv'), file('roster-hr.csv'),
  ];
  const { app, main, byName } = await startWorkspace(t, answers);
  // Each step leaves a screenshot of the window when it fails.
  const step = (name, body) =>
    t.test(name, async () => {
      try {
        await body();
      } catch (error) {
        await screenshot(main, `failed-${name.slice(0, 40).replace(/[^a-z0-9]+/gi, '-')}`).catch(() => undefined);
        t.diagnostic(`dialogs so far:\n${app.stderr.split('\n').filter((line) => line.includes('[dialog]')).join('\n')}`);
        throw error;
      }
    });
  const cdp = await main.context().newCDPSession(main);
  await cdp.send('Emulation.setFocusEmulationEnabled', { enabled: true });
  const dinesh = byName('Dinesh');

  await step('the directory: summary, tabs, search from the global search, departments', async () => {
    await openScreen(main, '#/employees', 'employees');
    await main.getByRole('table', { name: 'Employee directory' }).waitFor();
    assert.equal(await main.getByText('9 people in view').count(), 1);
    assert.deepEqual(await main.locator('.directory-summary span').allTextContents(), ['8 active', '1 onboarding', '6 departments']);
    await bothThemes(main, 'directory');
    await main.getByRole('group', { name: 'Employee status' }).getByRole('button', { name: 'Archived' }).click();
    await main.getByText('1 people in view').waitFor();
    await main.getByRole('group', { name: 'Employee status' }).getByRole('button', { name: /All people/ }).click();
    await openScreen(main, '#/employees?search=Amaya%20Silva', 'employees');
    await waitFor(async () => (await main.getByLabel('Search employees').inputValue()) === 'Amaya Silva', { what: 'the search from the route' });
    await main.getByText('1 people in view').waitFor();
    await main.getByLabel('Search employees').fill('emp-000');
    await waitFor(async () => !(await main.evaluate(() => window.location.hash)).includes('search='), { what: 'the parameter to go' });
    await main.getByRole('button', { name: 'Clear search' }).click();
    await main.getByLabel('Department').selectOption('Engineering');
    await main.getByText('3 people in view').waitFor();
    await main.getByLabel('Department').selectOption('');
  });

  await step('a new employee through all five tabs keeps the salary typed before the birth date', async () => {
    await main.getByRole('button', { name: 'Add employee' }).click();
    const form = dialog(main, 'Register New Employee');
    await form.waitFor();
    const today = (await service(main, 'snapshot')).today;
    assert.notEqual(today, utcDate(), `the organization's date in ${zone}`);
    assert.equal(await form.getByLabel('Start date', { exact: true }).inputValue(), today);
    await bothThemes(main, 'form-job');
    await form.getByLabel('First name *').fill('Sahan');
    await form.getByLabel('Last name *').fill('Gunawardena');
    await form.getByLabel('Work email *').fill('  Sahan.G@Example.com ');
    await form.getByLabel('Job title *').fill('Data Engineer');
    await form.getByLabel('Monthly base salary (LKR)').fill('185000.50');
    await form.getByLabel('Assigned schedule').selectOption({ label: 'Night Watch · 22:00–06:00' });
    // A photo too large, then not an image, then a real one.
    const chooser = form.locator('input[type=file]').first();
    await chooser.setInputFiles({ name: 'huge.png', mimeType: 'image/png', buffer: Buffer.alloc(9 * 1024 * 1024) });
    await expectToast(main, 'Image is too large. Please select an image under 8MB.');
    await chooser.setInputFiles({ name: 'notes.txt', mimeType: 'text/plain', buffer: Buffer.from('hello') });
    await expectToast(main, 'Please select an image file (PNG, JPG, or WebP)');
    await chooser.setInputFiles({ name: 'me.png', mimeType: 'image/png', buffer: await photoPng(main, 1200, 800) });
    await expectToast(main, 'Photo uploaded & optimized successfully!');

    await form.getByRole('button', { name: 'Add employee' }).click();
    await expectToast(main, 'Date of birth is required. Employee must be at least 18 years old (18+).');
    assert.equal(await form.getByRole('tab', { name: 'Personal & ID' }).getAttribute('aria-selected'), 'true');
    const [year, month, day] = today.split('-');
    const underAge = `${Number(year) - 17}-${month}-${day}`;
    await form.getByLabel(/^Date of birth/).fill(underAge);
    await form.getByText(/⚠️ 17 yrs old \(Under 18\)/).waitFor();
    await form.getByRole('button', { name: 'Add employee' }).click();
    await expectToast(main, 'Employee must be at least 18 years old to register (currently 17 yrs old).');
    await form.getByLabel(/^Date of birth/).fill('1994-07-21');
    await form.getByLabel('National ID / Passport / SSN').fill('199420312345');
    await bothThemes(main, 'form-personal');
    await form.getByRole('button', { name: 'Next: Address' }).click();
    await form.getByLabel('City / Town').fill('Kandy');
    await form.getByLabel('Street address / Apartment / Suite').fill('7 Temple Lane');
    await bothThemes(main, 'form-address');
    await form.getByRole('button', { name: 'Next: Banking' }).click();
    await form.getByLabel('Account number / IBAN').fill('1029384756');
    await form.getByLabel('Bank name').fill('Sampath Bank');
    await bothThemes(main, 'form-banking');
    await form.getByRole('button', { name: 'Next: Emergency' }).click();
    await form.getByLabel('Contact person full name').fill('Nimali Gunawardena');
    await bothThemes(main, 'form-emergency');
    await form.getByRole('button', { name: 'Add employee' }).click();
    await expectToast(main, 'A new person, a new possibility. Employee added.');
    await form.waitFor({ state: 'detached' });

    const snapshot = await service(main, 'snapshot');
    const added = snapshot.employees.find((employee) => employee.email === 'sahan.g@example.com');
    assert.ok(added, 'the service has the new employee');
    assert.equal(added.salary, 18500050);
    assert.equal(added.title, 'Data Engineer');
    assert.equal(added.shiftId, snapshot.shifts.find((shift) => shift.name === 'Night Watch').id);
    await waitFor(async () => JSON.parse((await service(main, 'snapshot')).store.employee_profiles ?? '{}')[added.id], { what: 'the stored profile' });
    const stored = JSON.parse((await service(main, 'snapshot')).store.employee_profiles)[added.id];
    assert.equal(stored.dateOfBirth, '1994-07-21');
    assert.equal(stored.addressCity, 'Kandy');
    assert.equal(stored.bankAccountNumber, '1029384756');
    assert.equal(stored.emergencyName, 'Nimali Gunawardena');
    assert.match(stored.avatarUrl, /^data:image\/jpeg;base64,/);
    const size = await main.evaluate(async (url) => {
      const image = new Image();
      image.src = url;
      await image.decode();
      return [image.naturalWidth, image.naturalHeight];
    }, stored.avatarUrl);
    assert.deepEqual(size, [256, 256]);
  });

  await step('the profile masks the account number until shown and copies values', async () => {
    await searchDirectory(main, 'dinesh');
    await main.getByRole('button', { name: 'Dinesh Perera' }).click();
    const profile = dialog(main, 'Employee Profile');
    await profile.waitFor();
    await profile.getByText('•••• 4567').waitFor();
    await profile.getByText(/\(\d+ yrs\)/).waitFor();
    await bothThemes(main, 'profile');
    await profile.getByRole('button', { name: 'Show account number' }).click();
    await profile.getByText('8001234567').waitFor();
    await profile.getByRole('button', { name: 'Print ID Badge' }).click();
    await dialog(main, 'Employee ID Badge & QR Code').waitFor();
  });

  await step('the badge: QR and card PNGs decode to the code, a cancelled save is silent, print is A4', async () => {
    await resetView(main);
    await searchDirectory(main, 'dinesh');
    await main.getByRole('button', { name: 'View QR badge' }).click();
    const badge = dialog(main, 'Employee ID Badge & QR Code');
    await badge.waitFor();
    await badge.getByAltText('QR Code for EMP-0001').waitFor();
    await bothThemes(main, 'badge');

    await badge.getByRole('button', { name: 'Save QR Code to PC (PNG)' }).click();
    await expectToast(main, 'QR Code image saved successfully to your computer!');
    const qrBytes = await waitForFile(file('qr.png'));
    assert.deepEqual([...qrBytes.subarray(0, 4)], [0x89, 0x50, 0x4e, 0x47]);
    const qr = PNG.sync.read(qrBytes);
    assert.deepEqual([qr.width, qr.height], [500, 500]);
    assert.equal(decodeQr(qr), 'EMP-0001');
    assert.match(app.stderr, /\[dialog\] save .*PNG Image.*"EMP-0001-Dinesh-Perera-qr\.png"/);

    await badge.getByRole('button', { name: 'Save QR Code to PC (PNG)' }).click();
    await waitFor(() => (app.stderr.match(/-qr\.png" -> cancelled/g) ?? []).length === 1, { what: 'the cancelled save' });
    await main.waitForTimeout(500);
    assert.equal(await main.locator('.toast').count(), 0, 'a cancelled save shows nothing');

    await badge.getByRole('button', { name: 'Save Full ID Badge Card (PNG)' }).click();
    await expectToast(main, 'Full ID Badge card saved successfully!');
    const card = PNG.sync.read(await waitForFile(file('card.png')));
    assert.deepEqual([card.width, card.height], [600, 920]);
    assert.equal(decodeQr(card), 'EMP-0001');
    assert.equal(pixel(card, 300, 200), '#3b82f6');
    assert.equal(pixel(card, 11, 460), '#cbd5e1');
    assert.equal(pixel(card, 30, 30), '#ffffff');

    await badge.getByRole('button', { name: 'Print ID Badge (Lanyard)' }).click();
    await waitForFile(file('badge.pdf'));
    await waitFor(() => pdfText(file('badge.pdf')).includes('EMP-0001'), { what: 'the printed badge' });
    await keep(file('badge.pdf'));
    await keep(file('card.png'));
    // Letter-spaced headings come out of the PDF with spaces between the letters.
    const text = pdfText(file('badge.pdf')).replace(/\s+/g, '');
    for (const expected of ['DineshPerera', 'ManagingDirector', 'OFFICIALIDPASS', 'LANKATEATRADERS']) assert.ok(text.includes(expected), expected);
    for (const unexpected of windowTexts) assert.ok(!text.includes(unexpected.replace(/\s+/g, '')), unexpected);
    assertA4(file('badge.pdf'));
    await badge.getByRole('button', { name: 'Close dialog' }).click();
    await main.getByRole('button', { name: 'Clear search' }).click();
  });

  await step('a name with markup prints as text on its badge and on the sheet', async () => {
    await resetView(main);
    await searchDirectory(main, 'hostile@');
    await main.getByRole('button', { name: 'View QR badge' }).click();
    const badge = dialog(main, 'Employee ID Badge & QR Code');
    await badge.getByRole('button', { name: 'Print ID Badge (Lanyard)' }).click();
    await waitForFile(file('hostile.pdf'));
    await waitFor(() => pdfText(file('hostile.pdf')).includes('onerror'), { what: 'the printed hostile badge' });
    await keep(file('hostile.pdf'));
    assert.ok(pdfText(file('hostile.pdf')).replace(/\s+/g, ' ').includes('<img src=x onerror=alert(1)> </title><h1>Y'));
    await badge.getByRole('button', { name: 'Close dialog' }).click();
    await main.getByRole('button', { name: 'Clear search' }).click();

    await main.getByRole('button', { name: 'Print Badges' }).click();
    const sheet = dialog(main, 'All Employee ID Badges Sheet');
    await sheet.getByAltText('QR Code for EMP-0009').waitFor();
    await bothThemes(main, 'badge-sheet');
    await sheet.getByRole('button', { name: 'Print All Badges' }).click();
    await waitForFile(file('sheet.pdf'));
    await waitFor(() => pdfText(file('sheet.pdf')).includes('EMP-0009'), { what: 'the printed sheet' });
    await keep(file('sheet.pdf'));
    const text = pdfText(file('sheet.pdf'));
    for (const code of ['EMP-0001', 'EMP-0007', 'EMP-0011']) assert.ok(text.includes(code), code);
    assert.ok(!text.includes('EMP-0008'), 'the archived employee is not in the current view');
    await sheet.getByRole('button', { name: 'Close', exact: true }).click();
  });

  await step('an HR letter prints with the letter and none of the window, and downloads as a document', async () => {
    await resetView(main);
    await main.getByRole('button', { name: 'HR Documents' }).click();
    const generator = dialog(main, 'Offline Document & Letter Generator');
    await generator.waitFor();
    await generator.getByLabel('Select Employee').selectOption({ label: `Dinesh Perera (EMP-0001) · Management` });
    const today = (await service(main, 'snapshot')).today;
    assert.equal(await generator.getByLabel('Letter Date', { exact: true }).inputValue(), today);
    const year = today.slice(0, 4);
    const reference = `NVH/SAL/EMP0001/${year}`;
    assert.equal(await generator.getByLabel('Reference').inputValue(), reference);
    await bothThemes(main, 'letter');
    await generator.getByRole('button', { name: 'Print / Save PDF' }).click();
    await expectToast(main, `📄 Official Document Printed / Saved PDF: Salary Certificate for Dinesh Perera (${reference})`);
    await waitForFile(file('letter.pdf'));
    await keep(file('letter.pdf'));
    const text = pdfText(file('letter.pdf')).replace(/\s+/g, ' ');
    for (const expected of ['Dinesh Perera', reference, 'EMPLOYMENT AND SALARY VERIFICATION CERTIFICATE', 'LKR 450,000.00 (LKR) per month', 'Lanka Tea Traders']) {
      assert.ok(text.includes(expected), expected);
    }
    for (const unexpected of windowTexts) assert.ok(!text.includes(unexpected), unexpected);
    assertA4(file('letter.pdf'));

    await generator.getByRole('button', { name: 'Download' }).click();
    await expectToast(main, 'Official Document Downloaded File');
    const html = (await waitForFile(file('letter.html'))).toString('utf8');
    assert.match(html, /^<!doctype html>/i);
    assert.doesNotMatch(html, /<script/i);
    assert.match(html, /Content-Security-Policy/);
    assert.ok(html.includes(reference));
    assert.match(app.stderr, /\[dialog\] save .*HTML Document.*"NVH-SAL-EMP0001-\d{4}-EMP-0001\.html"/);
    await generator.getByRole('button', { name: 'Close dialog' }).click();

    await main.getByRole('button', { name: /notifications/ }).click();
    await main.getByText('System Generated Documents').waitFor();
    assert.ok((await main.getByText('HR Salary Certificate Generated').count()) >= 1);
    await main.getByRole('button', { name: /notifications/ }).click();
  });

  await step('export and the template round trip through the import', async () => {
    await resetView(main);
    await main.getByRole('button', { name: 'Export CSV' }).click();
    await expectToast(main, 'Exported 10 employee records to Excel CSV');
    const roster = await waitForFile(file('roster-admin.csv'));
    assert.deepEqual([...roster.subarray(0, 3)], [0xef, 0xbb, 0xbf]);
    const lines = roster.toString('utf8').slice(1).split('\r\n');
    assert.equal(lines[0], '"Employee ID","First Name","Last Name","Work Email","Phone","Department","Job Title","Employment Type","Status","Hire Date","Monthly Salary","National ID / NIC","Bank Name","Bank Account Number","Residential Address","Emergency Contact","Emergency Phone"');
    const dineshLine = lines.find((line) => line.startsWith('"EMP-0001"'));
    assert.ok(dineshLine.includes('"450000.00","197512345678","Commercial Bank","8001234567","12 Flower Road, Colombo 07","Shanika Perera (Spouse)"'));

    await main.getByRole('button', { name: 'Import CSV' }).click();
    const importer = dialog(main, 'Bulk Import Employees (CSV)');
    await importer.getByText('No CSV file selected yet').waitFor();
    await bothThemes(main, 'import-empty');
    await importer.getByRole('button', { name: 'Download Sample Template (.csv)' }).click();
    await expectToast(main, 'Excel CSV template downloaded');
    await waitForFile(file('template.csv'));
    await importer.getByRole('button', { name: 'Choose CSV File' }).click();
    await importer.getByText('2 Valid Ready').waitFor();
    await bothThemes(main, 'import-preview');
    await importer.getByRole('button', { name: 'Import 2 Valid Staff' }).click();
    await expectToast(main, 'Successfully imported 2 employees!');
    await importer.waitFor({ state: 'detached' });
    const snapshot = await service(main, 'snapshot');
    const nimal = snapshot.employees.find((employee) => employee.email === 'nimal.fernando@example.com');
    assert.equal(nimal.salary, 18500000);
    assert.equal(nimal.hireDate, '2026-01-05');
    await waitFor(async () => JSON.parse((await service(main, 'snapshot')).store.employee_profiles)[nimal.id], { what: 'imported profiles' });
    const profiles = JSON.parse((await service(main, 'snapshot')).store.employee_profiles);
    assert.equal(profiles[nimal.id].nationalId, '199012345678');
    assert.equal(profiles[nimal.id].addressStreet, '42 Galle Road, Colombo 03');
  });

  await step('bad files: a quote that never closes, decimal commas, UTF-16, a row the service refuses', async () => {
    await resetView(main);
    await main.getByRole('button', { name: 'Import CSV' }).click();
    const importer = dialog(main, 'Bulk Import Employees (CSV)');
    await importer.getByRole('button', { name: 'Choose CSV File' }).click();
    await expectToast(main, 'The CSV file has an unmatched double quote (line 3).');
    assert.equal(await importer.getByText('No CSV file selected yet').count(), 1);

    await importer.getByRole('button', { name: 'Choose CSV File' }).click();
    await importer.getByText('1 Needs Attention').waitFor();
    await importer.getByText('Invalid salary amount').waitFor();

    await importer.getByRole('button', { name: 'Replace File' }).click();
    await importer.getByText('umit@example.com').waitFor();
    await importer.getByText('Ümit Çelik').waitFor();

    await importer.getByRole('button', { name: 'Replace File' }).click();
    await importer.getByText('2 Valid Ready').waitFor();
    // Another window adds one of these people before the import runs.
    await service(main, 'saveEmployee', {
      firstName: 'Late', lastName: 'Comer', email: 'late.comer@example.com', department: 'Operations', title: 'Clerk',
      location: 'Head office', type: 'Full-time', status: 'Active', hireDate: '2026-01-01',
    });
    await importer.getByRole('button', { name: 'Import 2 Valid Staff' }).click();
    await importer.getByText('Imported 1 employees (1 failed).').waitFor();
    await importer.getByText('Row 2: Late Comer (late.comer@example.com)').waitFor();
    await importer.getByText('An employee with this email already exists').waitFor();
    await bothThemes(main, 'import-result');
    await importer.getByRole('button', { name: 'Close dialog' }).click();
  });

  await step('the org chart and archiving', async () => {
    await resetView(main);
    await main.getByRole('button', { name: 'Org Chart' }).click();
    const chart = main.getByRole('region', { name: 'Organizational chart' });
    await chart.waitFor();
    await bothThemes(main, 'org-chart');
    await chart.getByRole('button', { name: 'Engineering', exact: true }).click();
    assert.equal(await chart.getByText('Ruwan Bandara').count(), 0);
    await chart.getByText('Kasun Fernando').waitFor();
    await main.getByRole('button', { name: 'Directory' }).click();

    await searchDirectory(main, 'ruwan');
    await main.getByRole('button', { name: 'Archive employee' }).click();
    const confirm = dialog(main, 'Archive this employee?');
    await confirm.getByText('Ruwan Bandara will leave the active directory.').waitFor();
    await bothThemes(main, 'archive');
    await confirm.getByRole('button', { name: 'Archive employee' }).click();
    await expectToast(main, 'Employee archived');
    await main.getByText('0 people in view').waitFor();
    await main.getByRole('button', { name: 'Clear search' }).click();
  });

  await step('schedules: overnight and day shifts, a break beyond eight hours refused', async () => {
    await openScreen(main, '#/schedules', 'schedules');
    const night = main.getByRole('article', { name: 'Night Watch' });
    await night.getByText('30 minute unpaid break · Overnight').waitFor();
    await night.getByText('1 team members').waitFor();
    await bothThemes(main, 'schedules');
    await main.getByRole('button', { name: 'Create schedule' }).click();
    const create = dialog(main, 'Shape a better workday');
    await create.getByLabel('Schedule name').fill('Evening Desk');
    await create.getByLabel('Start time').fill('14:00');
    await create.getByLabel('End time').fill('22:00');
    await create.getByLabel('Unpaid break (minutes)').fill('481');
    await create.getByRole('button', { name: 'Create schedule' }).click();
    await create.getByText('Enter a whole number of minutes from 0 to 480').waitFor();
    await bothThemes(main, 'schedule-create');
    await create.getByLabel('Unpaid break (minutes)').fill('45');
    await create.getByLabel('Schedule color').selectOption({ label: 'Sage' });
    await create.getByRole('button', { name: 'Create schedule' }).click();
    await expectToast(main, 'Schedule created');
    await main.getByRole('article', { name: 'Evening Desk' }).getByText('45 minute unpaid break · Day shift').waitFor();
  });

  await step('copying codes, images, profile values and letters to the clipboard', async () => {
    await resetView(main);
    await openScreen(main, '#/employees', 'employees');
    await searchDirectory(main, 'dinesh');
    await main.getByRole('button', { name: 'Dinesh Perera' }).click();
    const profile = dialog(main, 'Employee Profile');
    await profile.getByRole('button', { name: 'Copy National ID / Passport' }).click();
    await profile.getByRole('button', { name: 'National ID / Passport copied' }).waitFor();
    assert.equal(await main.evaluate(() => navigator.clipboard.readText()), '197512345678');
    await profile.getByRole('button', { name: 'Print ID Badge' }).click();
    const badge = dialog(main, 'Employee ID Badge & QR Code');
    await badge.getByRole('button', { name: 'Copy Code (EMP-0001)' }).click();
    await badge.getByRole('button', { name: 'Employee ID Copied!' }).waitFor();
    await expectToast(main, 'Copied EMP-0001 to clipboard');
    assert.equal(await main.evaluate(() => navigator.clipboard.readText()), 'EMP-0001');
    await badge.getByRole('button', { name: 'Copy QR Image (for WhatsApp)' }).click();
    await expectToast(main, 'QR Code image copied to clipboard! Paste directly into WhatsApp or Email (Ctrl+V).');
    const image = await main.evaluate(async () => {
      const [item] = await navigator.clipboard.read();
      const blob = await item.getType('image/png');
      const bitmap = await createImageBitmap(blob);
      return [bitmap.width, bitmap.height];
    });
    assert.deepEqual(image, [500, 500]);
    // A clipboard that refuses images: the error, and the button does not claim a copy.
    await badge.getByRole('button', { name: 'Copy QR Image (for WhatsApp)' }).waitFor();
    await main.evaluate(() => {
      window.keptClipboardWrite = navigator.clipboard.write;
      navigator.clipboard.write = () => Promise.reject(new DOMException('Write permission denied.', 'NotAllowedError'));
    });
    await badge.getByRole('button', { name: 'Copy QR Image (for WhatsApp)' }).click();
    await expectToast(main, 'Could not copy image directly. Click "Save QR Image (PNG)" instead.');
    assert.equal(await badge.getByRole('button', { name: 'Copied! Ready to Paste' }).count(), 0);
    await main.evaluate(() => {
      navigator.clipboard.write = window.keptClipboardWrite;
    });
    await badge.getByRole('button', { name: 'Close dialog' }).click();
    await main.getByRole('button', { name: 'Generate HR document' }).click();
    const generator = dialog(main, 'Offline Document & Letter Generator');
    await generator.getByRole('button', { name: 'Copy Text' }).click();
    await generator.getByRole('button', { name: 'Copied' }).waitFor();
    const letter = (await main.evaluate(() => navigator.clipboard.readText())).split('\n');
    assert.equal(letter[0], 'LANKA TEA TRADERS');
    assert.match(letter[2], /^Ref: NVH\/SAL\/EMP0001\/\d{4}$/);
    assert.deepEqual(letter.slice(-4), ['Sincerely,', 'Ada Admin', 'Managing Director', 'Lanka Tea Traders']);
    await generator.getByRole('button', { name: 'Close dialog' }).click();
    await main.getByRole('button', { name: 'Clear search' }).click();
    // The administrator's export of the view the HR Manager will export next.
    await main.getByRole('button', { name: 'Export CSV' }).click();
    await expectToast(main, 'employee records to Excel CSV');
    await waitForFile(file('roster-admin-again.csv'));
  });

  const signInAs = async (email, password) => {
    await resetView(main);
    await main.getByRole('link', { name: 'Sign out' }).click();
    await signInThroughUi(main, { email, password });
    await openScreen(main, '#/employees', 'employees');
    await main.getByRole('table', { name: 'Employee directory' }).waitFor();
  };
  const headingActions = async () =>
    (await main.locator('.page-actions button').allTextContents()).map((text) => text.trim());
  const rowActions = async () =>
    main.locator('tbody tr').first().locator('.row-actions button').evaluateAll((buttons) => buttons.map((button) => button.getAttribute('aria-label')));

  await step('the HR Manager: people but no pay; the export has no salary or account number', async () => {
    await signInAs('hr@example.com', 'staff-password-1');
    assert.deepEqual(await headingActions(), ['Directory', 'Org Chart', 'Import CSV', 'Export CSV', 'Print Badges', 'HR Documents', 'Add employee']);
    assert.deepEqual(await rowActions(), ['View profile', 'View QR badge', 'Generate HR document', 'Customize leave entitlements', 'Edit employee', 'Archive employee']);
    await main.getByRole('button', { name: 'Export CSV' }).click();
    await expectToast(main, 'employee records to Excel CSV');
    const hrBytes = await waitForFile(file('roster-hr.csv'));
    const lines = hrBytes.toString('utf8').slice(1).split('\r\n');
    const cells = lines.slice(1).map((line) => line.slice(1, -1).split('","'));
    assert.ok(cells.length > 5);
    assert.ok(cells.every((row) => row[10] === '' && row[13] === ''), 'no salary and no account number');
    assert.equal(cells.find((row) => row[0] === 'EMP-0001')[11], '197512345678');
    // Byte for byte the administrator's file of the same view, with those two columns emptied.
    const adminText = readFileSync(file('roster-admin-again.csv')).toString('utf8');
    const withoutPay = adminText
      .split('\r\n')
      .map((line, index) => {
        if (index === 0) return line;
        const row = line.slice(1, -1).split('","');
        row[10] = '';
        row[13] = '';
        return `"${row.join('","')}"`;
      })
      .join('\r\n');
    assert.ok(adminText.includes('"8001234567"'), 'the administrator exports account numbers');
    assert.deepEqual(hrBytes, Buffer.from(withoutPay, 'utf8'));

    await searchDirectory(main, 'dinesh');
    await main.getByRole('button', { name: 'Dinesh Perera' }).click();
    const profile = dialog(main, 'Employee Profile');
    await profile.getByText('•••• 4567').waitFor();
    assert.equal(await profile.getByRole('button', { name: 'Show account number' }).count(), 0);
    await profile.getByRole('button', { name: 'Edit Full Details' }).click();
    const form = dialog(main, 'Employee Profile & Details');
    await form.getByRole('tab', { name: 'Emergency' }).waitFor();
    assert.deepEqual(await form.getByRole('tab').allTextContents(), ['Job & Role', 'Personal & ID', 'Address', 'Emergency']);
    assert.equal(await form.getByLabel(/Monthly base salary/).count(), 0);
    // Another person's address: the service's text, the dialog stays and nothing changes.
    await form.getByLabel('Work email *').fill('amaya.silva@example.com');
    await form.getByRole('button', { name: 'Save changes' }).click();
    await expectToast(main, 'An employee with this email already exists');
    assert.equal(await form.count(), 1);
    assert.equal((await service(main, 'snapshot')).employees.find((employee) => employee.id === dinesh.id).email, dinesh.email);
    await form.getByLabel('Work email *').fill(dinesh.email);
    await form.getByLabel('Work phone').fill('+94 77 999 8888');
    await form.getByRole('button', { name: 'Save changes' }).click();
    await expectToast(main, 'Employee details updated');
    const snapshot = await service(main, 'snapshot');
    const stored = JSON.parse(snapshot.store.employee_profiles)[dinesh.id];
    assert.equal(stored.bankAccountNumber, '8001234567', 'the bank fields are kept');

    await main.getByRole('button', { name: 'HR Documents' }).click();
    const generator = dialog(main, 'Offline Document & Letter Generator');
    const salary = generator.getByRole('button', { name: /Salary Certificate/ });
    assert.equal(await salary.isDisabled(), true);
    assert.ok((await salary.textContent()).includes('Salary details are available to payroll administrators only'));
    await generator.getByRole('button', { name: 'Close dialog' }).click();
  });

  await step('the Attendance Officer sees the directory, badges and letters, but changes nothing', async () => {
    await signInAs('officer@example.com', 'staff-password-1');
    assert.deepEqual(await headingActions(), ['Directory', 'Org Chart', 'Print Badges', 'HR Documents']);
    assert.deepEqual(await rowActions(), ['View profile', 'View QR badge', 'Generate HR document']);
    await main.keyboard.press('Control+n');
    await main.waitForTimeout(500);
    assert.equal(await dialog(main, 'Register New Employee').count(), 0);
    await openScreen(main, '#/schedules', 'schedules');
    assert.equal(await main.getByRole('button', { name: 'Create schedule' }).count(), 0);
  });

  await step('the Auditor may export but not change people', async () => {
    await signInAs('auditor@example.com', 'staff-password-1');
    assert.deepEqual(await headingActions(), ['Directory', 'Org Chart', 'Export CSV', 'Print Badges', 'HR Documents']);
    assert.deepEqual(await rowActions(), ['View profile', 'View QR badge', 'Generate HR document']);
  });
});
