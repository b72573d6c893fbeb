import { formatCalendarDate } from '../../core/dates';
import { safeImageSource } from '../../core/documents/printDocument';
import { safeFileName } from '../../core/files/fileName';
import { formatMoney } from '../../core/money';
import type { EmployeeProfile } from '../../core/stores/profileStore';
import type { Employee, Settings } from '../../core/snapshot';
import { directParagraphs, templateById, templateParagraphs, type LetterTemplate, type TemplateId } from './letterTemplates';

/** The product's three letters that begin every generated reference. */
export const referencePrefix = 'NVH';
export const defaultCompany = 'Nuvelo Solutions';
export const defaultAddress = 'Headquarters · Vavorer Ededizedud Orad, Level 14 · Sri Lanka';

/** "March 5, 2026"; "N/A" for nothing; a text that is not a date as it is. */
export function letterDateText(text: string): string {
  if (!text) return 'N/A';
  return formatCalendarDate(text, { month: 'long', day: 'numeric', year: 'numeric' });
}

/** "NVH/SAL/EMP0001/2026": template, code letters and digits, the letter date's year. */
export function letterReference(templateId: TemplateId, code: string, letterDate: string): string {
  return `${referencePrefix}/${templateId.slice(0, 3).toUpperCase()}/${code.replace(/[^A-Za-z0-9]/g, '')}/${letterDate.slice(0, 4)}`;
}

export function homeAddress(profile: Readonly<EmployeeProfile>): string {
  return [profile.addressStreet, profile.addressCity, profile.addressState, profile.addressPostalCode || profile.addressZip, profile.addressCountry]
    .map((part) => part?.trim() ?? '')
    .filter(Boolean)
    .join(', ');
}

/** What the person composing the letter chose. */
export interface LetterChoices {
  templateId: TemplateId;
  letterDate: string;
  referenceOverride: string;
  recipient: string;
  signatoryName: string;
  signatoryTitle: string;
  includeSeal: boolean;
  warningReason: string;
  customSubject: string;
  customParagraphs: string;
  /** The direct editor's text; null while the standard wording is used. */
  directText: string | null;
}

export interface ComposedLetter {
  template: LetterTemplate;
  name: string;
  code: string;
  company: string;
  address: string;
  reference: string;
  date: string;
  recipient: string;
  /** Under the employee's name when the letter is addressed to the employee. */
  recipientDetail: string | null;
  subject: string;
  paragraphs: string[];
  signatoryName: string;
  signatoryTitle: string;
  includeSeal: boolean;
  logo: string | null;
  signature: string | null;
  seal: string | null;
  registrationNo: string;
  taxId: string;
}

/** True when the employee's salary is in the snapshot (payroll readers only). */
export function salaryKnown(employee: Employee): boolean {
  return typeof employee.salary === 'number';
}

/** The letter as the sheet, the copied text and every output show it. */
export function composeLetter(
  employee: Employee,
  profile: Readonly<EmployeeProfile>,
  settings: Partial<Settings>,
  choices: LetterChoices,
): ComposedLetter {
  const template = templateById(choices.templateId);
  const company = settings.company?.trim() || defaultCompany;
  const currency = settings.currency?.trim() || 'LKR';
  const name = `${employee.firstName} ${employee.lastName}`.trim();
  const reference = choices.referenceOverride.trim() || letterReference(template.id as TemplateId, employee.code, choices.letterDate);
  const date = letterDateText(choices.letterDate);
  const facts = {
    name,
    code: employee.code,
    title: employee.title,
    department: employee.department,
    type: employee.type,
    company,
    currency,
    // A salary-stating template is not offered without a known salary; never print a guess.
    salary: salaryKnown(employee) ? formatMoney(employee.salary as number, currency) : '',
    joined: letterDateText(employee.hireDate),
    date,
    nid: profile.nationalId?.trim() ?? '',
    warningReason: choices.warningReason,
    customParagraphs: choices.customParagraphs,
  };
  const toEmployee = choices.recipient === 'Employee';
  const home = homeAddress(profile);
  return {
    template,
    name,
    code: employee.code,
    company,
    address: settings.companyAddress?.trim() || defaultAddress,
    reference,
    date,
    recipient: toEmployee ? name : choices.recipient,
    recipientDetail: toEmployee ? `${employee.title} · ${employee.department} Department${home ? ` · ${home}` : ''}` : null,
    subject: choices.customSubject.trim() || template.subject,
    paragraphs:
      choices.directText === null ? templateParagraphs(template.id as TemplateId, facts) : directParagraphs(choices.directText),
    signatoryName: choices.signatoryName,
    signatoryTitle: choices.signatoryTitle,
    includeSeal: choices.includeSeal,
    logo: safeImageSource(settings.companyLogo),
    signature: safeImageSource(settings.companySignature),
    seal: safeImageSource(settings.companySeal),
    registrationNo: String(settings.companyRegistrationNo ?? '').trim(),
    taxId: String(settings.companyTaxId ?? '').trim(),
  };
}

/** The letter as plain text for the clipboard. */
export function letterPlainText(letter: ComposedLetter): string {
  return [
    letter.company.toUpperCase(),
    `Date: ${letter.date}`,
    `Ref: ${letter.reference}`,
    '',
    letter.recipient,
    '',
    letter.subject,
    '',
    letter.paragraphs.join('\n\n'),
    '',
    'Sincerely,',
    letter.signatoryName,
    letter.signatoryTitle,
    letter.company,
  ].join('\n');
}

/** "NVH-SAL-EMP0001-2026-EMP-0001.html": the reference and code with only safe characters. */
export function letterFileName(letter: ComposedLetter): string {
  return `${letter.reference.replace(/[^A-Za-z0-9_-]/g, '-')}-${safeFileName(letter.code)}.html`.slice(-255);
}

/** "Acme - Salary Certificate - Ada Perera": the document's title. */
export function letterTitle(letter: ComposedLetter): string {
  return `${letter.company} - ${letter.template.short} - ${letter.name}`;
}

/** The letter a workspace without employees previews. */
export const sampleEmployee: Employee = {
  id: 'sample-employee',
  code: 'EMP-0001',
  firstName: 'Jordan',
  lastName: 'Fernando',
  email: 'jordan.fernando@example.com',
  phone: '',
  department: 'Operations',
  title: 'Operations Coordinator',
  location: 'Head office',
  type: 'Full-time',
  status: 'Active',
  hireDate: '2024-01-15',
  salary: 12_500_000,
  shiftId: null,
  createdAt: '2024-01-15T00:00:00.000Z',
};
