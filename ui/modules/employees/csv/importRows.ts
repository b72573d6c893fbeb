import { isCalendarDate } from '../../../core/dates';
import { employeeRecord } from '../../../core/request/records';
import type { RequestInput } from '../../../core/request/schemas';
import type { EmployeeProfile } from '../../../core/stores/profileStore';
import type { Employee } from '../../../core/snapshot';
import { importedSalary } from './salaryCells';

export type EmployeePayload = RequestInput<'saveEmployee'>;

/** One data row of an import file as it will be sent, with what is wrong with it. */
export interface ImportRow {
  /** The row's place among the file's data rows, from 1. */
  position: number;
  employee: EmployeePayload;
  /** Profile fields from the file; null when the row has none. */
  profile: EmployeeProfile | null;
  errors: string[];
}

export interface ImportContext {
  currency: string;
  /** The organization's today: the hire date of a row without one. */
  today: string;
  /** Salaries are read only for payroll administrators. */
  withSalary: boolean;
  existing: readonly Employee[];
}

// Header keys (see csvHeaderKey) of each field; the first key with a value wins.
const keys = {
  firstName: ['firstname', 'fname', 'first'],
  lastName: ['lastname', 'lname', 'last'],
  fullName: ['fullname', 'employeename', 'name'],
  email: ['email', 'workemail', 'emailaddress'],
  phone: ['phone', 'phonenumber', 'mobile'],
  department: ['department', 'dept'],
  title: ['title', 'jobtitle', 'role', 'position'],
  type: ['type', 'employmenttype'],
  salary: ['monthlysalary', 'salary', 'annualsalary'],
  hireDate: ['hiredate', 'hiredateyyyymmdd', 'startdate'],
  location: ['location'],
  nationalId: ['nationalid', 'nic', 'nationalidnic', 'nationalidpassport'],
  street: ['addressstreet', 'residentialaddress', 'address', 'streetaddress'],
  city: ['addresscity', 'city'],
  bank: ['bankname', 'bank'],
  account: ['bankaccountnumber', 'accountnumber', 'account'],
} as const;

const types = ['Full-time', 'Part-time', 'Contract', 'Intern'] as const;
const loosePattern = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;

function pick(record: Readonly<Record<string, string>>, field: keyof typeof keys): string {
  for (const key of keys[field]) {
    const value = record[key]?.trim();
    if (value) return value;
  }
  return '';
}

function employmentType(text: string): (typeof types)[number] {
  return types.find((type) => type.toLowerCase() === text.toLowerCase()) ?? 'Full-time';
}

// The request schema's fields, in the order the service checks them.
const schemaFieldOrder = ['firstName', 'lastName', 'email', 'phone', 'department', 'title', 'location', 'hireDate', 'salary'];

/** The first message of the request schema for a field the row checks did not already report. */
function schemaMessage(employee: EmployeePayload, reported: ReadonlySet<string>): string | null {
  const result = employeeRecord.safeParse(employee);
  if (result.success) return null;
  const issues = [...result.error.issues].sort(
    (a, b) => schemaFieldOrder.indexOf(String(a.path[0])) - schemaFieldOrder.indexOf(String(b.path[0])),
  );
  const issue = issues.find((item) => !reported.has(String(item.path[0])));
  return issue ? `${String(issue.path[0])}: ${issue.message}` : null;
}

/**
 * Maps parsed CSV records (see parseCsv) to employees and profiles and checks each row: the
 * import's own rules, then the request schema, so a row shown as ready is one the request takes.
 */
export function importRows(records: readonly Readonly<Record<string, string>>[], context: ImportContext): ImportRow[] {
  const known = new Set(context.existing.map((employee) => employee.email.trim().toLowerCase()));
  const seen = new Set<string>();
  return records.map((record, index) => {
    const errors: string[] = [];
    const reported = new Set<string>();
    const fail = (field: string, message: string) => {
      errors.push(message);
      reported.add(field);
    };

    let firstName = pick(record, 'firstName');
    let lastName = pick(record, 'lastName');
    if (!firstName && !lastName) {
      const words = pick(record, 'fullName').split(/\s+/).filter(Boolean);
      firstName = words[0] ?? '';
      lastName = words.length > 1 ? words.slice(1).join(' ') : firstName;
    }
    const email = pick(record, 'email').toLowerCase();

    const employee: EmployeePayload = {
      firstName,
      lastName,
      email,
      phone: pick(record, 'phone'),
      department: pick(record, 'department') || 'General',
      title: pick(record, 'title') || 'Staff',
      location: pick(record, 'location') || 'Head office',
      type: employmentType(pick(record, 'type')),
      status: 'Active',
      hireDate: pick(record, 'hireDate') || context.today,
    };

    if (!firstName) fail('firstName', 'First name is required');
    if (!lastName) fail('lastName', 'Last name is required');
    if (!email) fail('email', 'Email is required');
    else if (!loosePattern.test(email)) fail('email', 'Invalid email format');
    else if (known.has(email)) fail('email', 'Email already exists');
    else if (seen.has(email)) fail('email', 'Duplicate email in CSV');
    if (email) seen.add(email);

    if (context.withSalary) {
      const salary = importedSalary(pick(record, 'salary'), context.currency);
      if (!salary.ok) fail('salary', 'Invalid salary amount');
      else if (salary.salary !== undefined) employee.salary = salary.salary;
    }
    if (!isCalendarDate(employee.hireDate)) fail('hireDate', 'Invalid hire date (use YYYY-MM-DD)');

    const message = schemaMessage(employee, reported);
    if (message) errors.push(message);

    const nationalId = pick(record, 'nationalId');
    const addressStreet = pick(record, 'street');
    const addressCity = pick(record, 'city');
    const bankName = pick(record, 'bank');
    const bankAccountNumber = pick(record, 'account');
    const hasProfile = [nationalId, addressStreet, addressCity, bankName, bankAccountNumber].some(Boolean);
    const profile: EmployeeProfile | null = hasProfile
      ? {
          ...emptyImportedProfile,
          nationalId,
          addressStreet,
          addressCity,
          bankName,
          bankAccountNumber,
          bankAccountName: `${firstName} ${lastName}`,
        }
      : null;

    return { position: index + 1, employee, profile, errors };
  });
}

// The profile of an imported employee starts empty but for the relationship.
const emptyImportedProfile: EmployeeProfile = {
  avatarUrl: '',
  nationalId: '',
  dateOfBirth: '',
  gender: '',
  maritalStatus: '',
  personalEmail: '',
  emergencyName: '',
  emergencyRelationship: 'Spouse',
  emergencyPhone: '',
  emergencyAltPhone: '',
  addressStreet: '',
  addressCity: '',
  addressState: '',
  addressZip: '',
  addressCountry: '',
  addressPostalCode: '',
  bankName: '',
  bankAccountName: '',
  bankAccountNumber: '',
  bankBranch: '',
  bankPaymentMethod: '',
};
