/*
 * The employee form's one state and what a submission sends.
 *
 * Every tab edits the same values, so a field typed on one tab is sent from any other. The
 * service record and the client-kept profile are built from those values in one place; the
 * checks run in a fixed order (salary, the request schema, the age rules) and the first failing
 * step ends the submission with nothing sent.
 */
import { employeeRecord } from '../../../core/request/records';
import type { RequestInput } from '../../../core/request/schemas';
import { minorUnitsText, parseMinorUnits } from '../../../core/money';
import type { EmployeeProfile } from '../../../core/stores/profileStore';
import type { Employee, Shift } from '../../../core/snapshot';
import { ageInYears } from './ageRules';

export const formTabs = ['Job & Role', 'Personal & ID', 'Address', 'Banking', 'Emergency'] as const;
export type FormTab = (typeof formTabs)[number];

export const employmentTypes = ['Full-time', 'Part-time', 'Contract', 'Intern'] as const;
export const employmentStatuses = ['Active', 'Onboarding', 'Archived'] as const;

const jobFields = ['firstName', 'lastName', 'email', 'phone', 'title', 'department', 'location', 'type', 'status', 'hireDate', 'salary', 'shiftId'] as const;

/** Profile fields per tab; a tab shows its dot when one of them holds something. */
export const sectionFields = {
  'Personal & ID': ['avatarUrl', 'nationalId', 'dateOfBirth', 'gender', 'maritalStatus', 'personalEmail'],
  Address: ['addressStreet', 'addressCity', 'addressState', 'addressZip', 'addressCountry'],
  Banking: ['bankName', 'bankAccountNumber', 'bankAccountName', 'bankBranch'],
  Emergency: ['emergencyName', 'emergencyRelationship', 'emergencyPhone', 'emergencyAltPhone'],
} as const;

type ProfileField =
  | (typeof sectionFields)[keyof typeof sectionFields][number]
  | 'bankPaymentMethod';

export type EmployeeFormValues = Record<(typeof jobFields)[number] | ProfileField, string>;
export type FieldName = keyof EmployeeFormValues;

const bankingFields: readonly ProfileField[] = [...sectionFields.Banking, 'bankPaymentMethod'];
const profileFields: readonly ProfileField[] = [
  ...sectionFields['Personal & ID'],
  ...sectionFields.Address,
  ...bankingFields,
  ...sectionFields.Emergency,
];

export function hasSectionData(values: EmployeeFormValues, tab: FormTab): boolean {
  if (tab === 'Job & Role') return false;
  return sectionFields[tab].some((field) => values[field].trim() !== '');
}

/** The values of a new employee: the organization's today, the standard shift when it exists. */
export function newEmployeeValues(today: string, shifts: readonly Shift[]): EmployeeFormValues {
  const values = Object.fromEntries([...jobFields, ...profileFields].map((field) => [field, ''])) as EmployeeFormValues;
  return {
    ...values,
    department: 'Engineering',
    location: 'Head office',
    type: 'Full-time',
    status: 'Active',
    hireDate: today,
    salary: '0',
    shiftId: shifts.some((shift) => shift.id === 'shift-standard') ? 'shift-standard' : '',
    emergencyRelationship: 'Spouse',
    bankPaymentMethod: 'Bank Transfer',
  };
}

/** The values of a stored employee and profile; the salary as the currency writes it. */
export function storedEmployeeValues(employee: Employee, profile: Readonly<EmployeeProfile>, currency: string): EmployeeFormValues {
  const values = newEmployeeValues(employee.hireDate, []);
  for (const field of profileFields) {
    const value = profile[field];
    if (typeof value === 'string') values[field] = value;
  }
  return {
    ...values,
    firstName: employee.firstName,
    lastName: employee.lastName,
    email: employee.email,
    phone: employee.phone ?? '',
    title: employee.title,
    department: employee.department,
    location: employee.location,
    type: employee.type,
    status: employee.status,
    hireDate: employee.hireDate,
    salary: typeof employee.salary === 'number' ? minorUnitsText(employee.salary, currency) : '',
    shiftId: employee.shiftId ?? '',
  };
}

export interface SubmitContext {
  /** The edited employee; undefined for a new one. */
  employee?: Employee;
  /** The salary field's text when the form opened: unchanged means the stored salary is kept. */
  openedSalary: string;
  currency: string;
  today: string;
  minAge: number;
  canWritePay: boolean;
}

export type EmployeeRecord = RequestInput<'saveEmployee'>;

export type Submission =
  | { ok: true; record: EmployeeRecord; profile: EmployeeProfile }
  | { ok: false; toast?: string; fieldErrors?: Partial<Record<FieldName, string>>; tab?: FormTab };

function salaryOf(values: EmployeeFormValues, context: SubmitContext): { salary: number } | { error: string } {
  const text = values.salary.trim();
  const stored = context.employee?.salary;
  if (context.employee && typeof stored === 'number' && values.salary === context.openedSalary) return { salary: stored };
  if (text === '') return { salary: 0 };
  try {
    return { salary: parseMinorUnits(text, context.currency) };
  } catch (failure) {
    return { error: failure instanceof Error && failure.message ? failure.message : 'Check the salary amount' };
  }
}

function fieldMessage(issue: { code: string; message: string; minimum?: unknown }): string {
  return issue.code === 'too_small' && issue.minimum === 1 ? 'This field is required' : issue.message;
}

/** What the form sends, or why it sends nothing. */
export function checkSubmission(values: EmployeeFormValues, context: SubmitContext): Submission {
  const record: EmployeeRecord = {
    ...(context.employee ? { id: context.employee.id } : {}),
    firstName: values.firstName,
    lastName: values.lastName,
    email: values.email,
    phone: values.phone,
    department: values.department,
    title: values.title,
    location: values.location,
    type: values.type as EmployeeRecord['type'],
    status: values.status as EmployeeRecord['status'],
    hireDate: values.hireDate,
    shiftId: values.shiftId === '' ? null : values.shiftId,
  };

  if (context.canWritePay) {
    const salary = salaryOf(values, context);
    if ('error' in salary) return { ok: false, toast: salary.error, tab: 'Job & Role' };
    record.salary = salary.salary;
  }

  const parsed = employeeRecord.safeParse(record);
  if (!parsed.success) {
    const fieldErrors: Partial<Record<FieldName, string>> = {};
    for (const issue of parsed.error.issues) {
      const field = String(issue.path[0]) as FieldName;
      fieldErrors[field] ??= fieldMessage(issue as { code: string; message: string; minimum?: unknown });
    }
    return { ok: false, fieldErrors, tab: 'Job & Role' };
  }

  const { minAge } = context;
  const birth = values.dateOfBirth.trim();
  if (!birth && !context.employee) {
    return { ok: false, toast: `Date of birth is required. Employee must be at least ${minAge} years old (${minAge}+).`, tab: 'Personal & ID' };
  }
  if (birth) {
    const age = ageInYears(birth, context.today);
    if (age === null) return { ok: false, toast: `Please enter a valid date of birth (must be ${minAge}+).`, tab: 'Personal & ID' };
    if (age < minAge) {
      return { ok: false, toast: `Employee must be at least ${minAge} years old to register (currently ${age} yrs old).`, tab: 'Personal & ID' };
    }
  }

  // Banking belongs to payroll administrators; anyone else's save leaves the stored bank fields.
  const written = context.canWritePay ? profileFields : profileFields.filter((field) => !bankingFields.includes(field));
  const profile: EmployeeProfile = {};
  for (const field of written) profile[field] = field === 'dateOfBirth' ? birth : values[field];
  return { ok: true, record, profile };
}
