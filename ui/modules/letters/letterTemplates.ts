// The HR letter templates and their standard wording.

export interface LetterTemplate {
  id: string;
  label: string;
  short: string;
  badge: string;
  description: string;
  recipient: string;
  subject: string;
  /** The letter states the salary, so it needs a salary the reader may see. */
  statesSalary: boolean;
}

export const letterTemplates = [
  {
    id: 'salary_certificate',
    label: 'Employment & Salary Certificate',
    short: 'Salary Certificate',
    badge: 'BANK & VISA',
    description: 'Proof of employment and compensation for bank loans, credit cards, or visas.',
    recipient: 'To Whom It May Concern',
    subject: 'EMPLOYMENT AND SALARY VERIFICATION CERTIFICATE',
    statesSalary: true,
  },
  {
    id: 'appointment_letter',
    label: 'Letter of Appointment',
    short: 'Appointment',
    badge: 'NEW HIRE',
    description: 'Formal employment offer and appointment confirmation with terms of service.',
    recipient: 'Employee',
    subject: 'FORMAL LETTER OF APPOINTMENT',
    statesSalary: true,
  },
  {
    id: 'experience_letter',
    label: 'Service & Relieving Certificate',
    short: 'Experience Letter',
    badge: 'RELIEVING',
    description: 'Certifies service tenure, roles performed, conduct, and formal relieving.',
    recipient: 'To Whom It May Concern',
    subject: 'EXPERIENCE AND RELIEVING CERTIFICATE',
    statesSalary: false,
  },
  {
    id: 'bonafide_letter',
    label: 'Bonafide Employment Verification',
    short: 'Bonafide Letter',
    badge: 'GENERAL PROOF',
    description: 'Standard confirmation that the individual is currently a bona fide employee.',
    recipient: 'To Whom It May Concern',
    subject: 'BONAFIDE EMPLOYMENT CERTIFICATE',
    statesSalary: false,
  },
  {
    id: 'warning_notice',
    label: 'Formal Disciplinary Warning',
    short: 'Warning Notice',
    badge: 'COMPLIANCE',
    description: 'Documented notice of policy violation or performance concern with corrective terms.',
    recipient: 'Employee',
    subject: 'FORMAL NOTICE OF DISCIPLINARY ADVISORY',
    statesSalary: false,
  },
  {
    id: 'custom_letter',
    label: 'Custom Official HR Letter',
    short: 'Custom Letter',
    badge: 'FREEFORM',
    description: 'Editable letterhead for custom notices, transfers, or special announcements.',
    recipient: 'To Whom It May Concern',
    subject: 'OFFICIAL HUMAN RESOURCES CORRESPONDENCE',
    statesSalary: false,
  },
] as const satisfies readonly LetterTemplate[];

export type TemplateId = (typeof letterTemplates)[number]['id'];

export function templateById(id: TemplateId): LetterTemplate {
  return letterTemplates.find((template) => template.id === id) ?? letterTemplates[0];
}

/** The values the paragraphs are written from. */
export interface LetterFacts {
  name: string;
  code: string;
  title: string;
  department: string;
  type: string;
  company: string;
  currency: string;
  /** The formatted monthly salary; only salary-stating letters read it. */
  salary: string;
  joined: string;
  date: string;
  nid: string;
  warningReason: string;
  customParagraphs: string;
}

export const defaultWarningReason = 'unauthorized absence and non-compliance with scheduled workplace reporting hours';
const customPlaceholder =
  'Please state the specific purpose, contractual terms, performance acknowledgements, or organizational announcements regarding the employee here.';

/** The standard body of a template. */
export function templateParagraphs(id: TemplateId, f: LetterFacts): string[] {
  const nid = (label: string) => (f.nid ? `, ${label}: ${f.nid}` : '');
  switch (id) {
    case 'salary_certificate':
      return [
        `This is to officially certify that ${f.name} (Employee Code: ${f.code}${nid('National ID / Passport')}) is currently employed with ${f.company} on a ${f.type.toLowerCase()} basis, holding the position of ${f.title} within the ${f.department} Department since ${f.joined}.`,
        `According to our payroll records, the employee currently earns a gross remuneration of ${f.salary} (${f.currency}) per month, subject to standard statutory deductions. ${f.name}'s employment with the organization is in active good standing.`,
        `This certificate is issued at the specific request of the employee to serve as formal confirmation of employment and monthly compensation for banking, residential accommodation, or financial application purposes, without any continuing guarantee or financial liability on the part of ${f.company}.`,
      ];
    case 'appointment_letter':
      return [
        `Following your successful interviews and evaluations, the Management of ${f.company} is pleased to officially confirm your appointment to the position of ${f.title} in the ${f.department} Department, commencing effective ${f.joined}.`,
        `Your employment classification will be ${f.type}. In this position, your agreed basic compensation is ${f.salary} (${f.currency}) per month, disbursed on the standard monthly payroll schedule subject to statutory deductions.`,
        'You will be expected to perform the responsibilities associated with your position diligently and uphold all company policies, data confidentiality, and standards of professional integrity.',
        'Please sign and return the enclosed duplicate copy of this appointment letter to signify your formal acceptance of these terms. We warmly welcome you to our organization and look forward to a rewarding professional relationship.',
      ];
    case 'experience_letter':
      return [
        `This is to certify that ${f.name} (Employee Code: ${f.code}${nid('National ID')}) was employed with ${f.company} from ${f.joined} to ${f.date}, serving in the capacity of ${f.title} within our ${f.department} Department.`,
        `Throughout ${f.name}'s tenure with our company, their conduct was found to be exemplary, characterized by professional responsibility, integrity, and diligence. They demonstrated commendable problem-solving skills and maintained harmonious collaboration with team members.`,
        'All organizational clearances, handovers, and statutory requirements have been duly completed, and there are no outstanding liabilities or dues pending.',
        `We take this opportunity to thank ${f.name} for their valuable contributions to ${f.company} and convey our best wishes for every success in their future career endeavors.`,
      ];
    case 'bonafide_letter':
      return [
        `This letter is issued to confirm that ${f.name} (Employee Code: ${f.code}${nid('National ID')}) is an active, bona fide employee of ${f.company}.`,
        `${f.name} joined our organization on ${f.joined} and currently occupies the substantive role of ${f.title} in the ${f.department} Department under a ${f.type} employment engagement.`,
        'This certificate is issued upon the request of the employee to be produced before administrative, academic, consular, or governmental authorities as official evidence of current employment.',
      ];
    case 'warning_notice':
      return [
        `This letter serves as an official written warning regarding your workplace performance and operational adherence as ${f.title} in the ${f.department} Department at ${f.company}.`,
        `Management has noted an unexcused deviation from company guidelines regarding ${f.warningReason}. Such conduct is incompatible with our workplace policies and impacts overall operational standards.`,
        'You are required to immediately correct this deficiency and maintain continuous compliance with all departmental standards. Please note that further instances of non-compliance may lead to progressive disciplinary action under company regulations.',
        'A copy of this advisory will be filed in your confidential personnel records. You may submit any written explanation to Human Resources within three (3) business days of receiving this notice.',
      ];
    case 'custom_letter':
      return [
        `We are writing this official correspondence on behalf of ${f.company} regarding ${f.name} (Employee Code: ${f.code}), currently serving as ${f.title} in the ${f.department} Department.`,
        f.customParagraphs.trim() || customPlaceholder,
      ];
  }
}

/** The body typed in the direct editor: paragraphs are separated by blank lines. */
export function directParagraphs(text: string): string[] {
  return text
    .split(/\r?\n\s*\r?\n/)
    .map((part) => part.trim())
    .filter((part) => part.length > 0);
}
