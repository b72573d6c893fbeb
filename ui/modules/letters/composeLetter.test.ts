import { describe, expect, it } from 'vitest';
import { makeEmployee } from '../employees/testing/employees';
import {
  composeLetter,
  letterDateText,
  letterFileName,
  letterPlainText,
  letterReference,
  type LetterChoices,
} from './composeLetter';
import { defaultWarningReason, directParagraphs, letterTemplates, type TemplateId } from './letterTemplates';

const employee = makeEmployee({
  code: 'EMP-0001', firstName: 'Ada', lastName: 'Perera', title: 'Engineer', department: 'Engineering',
  type: 'Full-time', hireDate: '2026-03-05', salary: 12000050,
});
const choices = (change: Partial<LetterChoices> = {}): LetterChoices => ({
  templateId: 'salary_certificate', letterDate: '2026-06-01', referenceOverride: '', recipient: 'To Whom It May Concern',
  signatoryName: 'Nimal Silva', signatoryTitle: 'Managing Director', includeSeal: true, warningReason: defaultWarningReason,
  customSubject: '', customParagraphs: '', directText: null, ...change,
});
const settings = { company: 'Acme Lanka', currency: 'LKR', companyAddress: '' };

describe('letter values', () => {
  it.each([
    ['2026-03-05', 'March 5, 2026'],
    ['', 'N/A'],
    ['05/03/2026', '05/03/2026'],
  ])('date %j reads %j', (text, shown) => {
    expect(letterDateText(text)).toBe(shown);
  });

  it.each([
    ['salary_certificate', 'EMP-0001', '2026-06-01', 'NVH/SAL/EMP0001/2026'],
    ['warning_notice', 'HQ/7 x', '2027-01-01', 'NVH/WAR/HQ7x/2027'],
  ] as const)('%s for %s on %s is %s', (template, code, date, reference) => {
    expect(letterReference(template, code, date)).toBe(reference);
  });
});

describe('composeLetter', () => {
  it('certifies the salary in the currency, with the national id only when there is one', () => {
    const [first, second] = composeLetter(employee, { nationalId: '199012345678' }, settings, choices()).paragraphs;
    expect(first).toBe(
      'This is to officially certify that Ada Perera (Employee Code: EMP-0001, National ID / Passport: 199012345678) is currently employed with Acme Lanka on a full-time basis, holding the position of Engineer within the Engineering Department since March 5, 2026.',
    );
    expect(second).toMatch(/a gross remuneration of LKR\s120,000\.50 \(LKR\) per month/);
    expect(composeLetter(employee, {}, settings, choices()).paragraphs[0]).not.toContain('National ID');
  });

  it('addresses the employee with title, department and home address for warnings', () => {
    const letter = composeLetter(
      employee,
      { addressStreet: '12 Main St', addressCity: 'Kandy', addressZip: '20000', addressCountry: 'Sri Lanka' },
      settings,
      choices({ templateId: 'warning_notice', recipient: 'Employee' }),
    );
    expect(letter.recipient).toBe('Ada Perera');
    expect(letter.recipientDetail).toBe('Engineer · Engineering Department · 12 Main St, Kandy, 20000, Sri Lanka');
    expect(letter.paragraphs[1]).toContain(`regarding ${defaultWarningReason}.`);
    expect(letter.subject).toBe('FORMAL NOTICE OF DISCIPLINARY ADVISORY');
  });

  it.each([
    ['the custom placeholder when empty', { templateId: 'custom_letter' as TemplateId }, 'Please state the specific purpose'],
    ['the custom text', { templateId: 'custom_letter' as TemplateId, customParagraphs: 'Transfer to Kandy.' }, 'Transfer to Kandy.'],
  ])('a custom letter shows %s', (_name, change, second) => {
    expect(composeLetter(employee, {}, settings, choices(change)).paragraphs[1]).toContain(second);
  });

  it('takes the direct editor as paragraphs, the override as reference, and falls back to the defaults', () => {
    const letter = composeLetter(employee, {}, {}, choices({ directText: ' One.\n\n\n  Two\nlines. \n\n', referenceOverride: 'HR/99', customSubject: 'NOTICE' }));
    expect(letter.paragraphs).toEqual(['One.', 'Two\nlines.']);
    expect(letter.reference).toBe('HR/99');
    expect(letter.subject).toBe('NOTICE');
    expect(letter.company).toBe('Nuvelo Solutions');
    expect(letter.address).toBe('Headquarters · Vavorer Ededizedud Orad, Level 14 · Sri Lanka');
    expect(letterFileName(letter)).toBe(`HR-99-${employee.code}.html`);
  });

  it.each([
    ['EMP-0001', 'NVH/SAL/EMP0001/2026', 'NVH-SAL-EMP0001-2026-EMP-0001.html'],
    ['HQ/7:*?"<>|', 'HR 12.b', 'HR-12-b-HQ-7-------.html'],
  ])('a letter of %j with reference %j is saved as %j', (code, referenceOverride, name) => {
    const letter = composeLetter(makeEmployee({ ...employee, code }), {}, {}, choices({ referenceOverride }));
    expect(letterFileName(letter)).toBe(name);
  });

  it('uses only inline images for logo, signature and seal', () => {
    const letter = composeLetter(employee, {}, { companyLogo: 'data:image/png;base64,AAAA', companySeal: 'https://x/seal.png', companySignature: '' }, choices());
    expect([letter.logo, letter.seal, letter.signature]).toEqual(['data:image/png;base64,AAAA', null, null]);
  });

  it('copies as the plain-text letter', () => {
    const letter = composeLetter(employee, {}, settings, choices({ templateId: 'bonafide_letter' }));
    const lines = letterPlainText(letter).split('\n');
    expect(lines.slice(0, 8)).toEqual([
      'ACME LANKA', 'Date: June 1, 2026', 'Ref: NVH/BON/EMP0001/2026', '', 'To Whom It May Concern', '', 'BONAFIDE EMPLOYMENT CERTIFICATE', '',
    ]);
    expect(lines.slice(-5)).toEqual(['', 'Sincerely,', 'Nimal Silva', 'Managing Director', 'Acme Lanka']);
  });

  it('has six templates in order, two of them stating the salary', () => {
    expect(letterTemplates.map((template) => template.id)).toEqual([
      'salary_certificate', 'appointment_letter', 'experience_letter', 'bonafide_letter', 'warning_notice', 'custom_letter',
    ]);
    expect(letterTemplates.filter((template) => template.statesSalary).map((template) => template.short)).toEqual(['Salary Certificate', 'Appointment']);
  });

  it('splits the direct editor at blank lines only', () => {
    expect(directParagraphs('a\nb\n\nc')).toEqual(['a\nb', 'c']);
  });
});
