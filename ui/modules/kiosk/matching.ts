// Which employee a scanned badge names. An exact code (or id) always wins; a code inside a longer
// text (a reader's prefix or suffix) counts only when it cannot be another employee's code.
import type { Employee } from '../../core/snapshot';

export const echoLimit = 64;

/** The employee the scanned text names, or null when it names nobody or is ambiguous. */
export function matchBadge(employees: readonly Employee[], scanned: string): Employee | null {
  const text = scanned.trim();
  if (!text) return null;
  const lower = text.toLowerCase();
  const byCode = employees.find((employee) => employee.code.toLowerCase() === lower);
  if (byCode) return byCode;
  const byId = employees.find((employee) => employee.id === text);
  if (byId) return byId;
  const contained = employees.filter((employee) => employee.code.length > 0 && lower.includes(employee.code.toLowerCase()));
  if (contained.length === 0) return null;
  let longest = contained[0] as Employee;
  for (const employee of contained) if (employee.code.length > longest.code.length) longest = employee;
  const longestCode = longest.code.toLowerCase();
  const unique = contained.every((employee) => employee === longest || longestCode.includes(employee.code.toLowerCase()));
  return unique ? longest : null;
}

/** The refusal of a badge that names nobody, with the scanned text cut to a readable length. */
export function unrecognizedBadge(scanned: string): string {
  const text = scanned.trim();
  return `Unrecognized badge: "${text.length > echoLimit ? text.slice(0, echoLimit) : text}"`;
}

/** The employee a typed id or code names (code ignoring case), for punches made by hand. */
export function findEmployee(employees: readonly Employee[], idOrCode: string): Employee | undefined {
  const lower = idOrCode.trim().toLowerCase();
  return employees.find((employee) => employee.id === idOrCode || employee.code.toLowerCase() === lower);
}

function digitsOf(text: string): string {
  return text.replace(/\D/g, '');
}

/**
 * The manual punch's search: code containing the text, code digits equal to the text's digits as
 * numbers ("7" finds EMP-0007), or a full, first or last name containing it. Empty finds everyone.
 */
export function searchEmployees(employees: readonly Employee[], search: string): Employee[] {
  const query = search.trim().toLowerCase();
  if (!query) return [...employees];
  const digits = digitsOf(query);
  const number = digits ? Number(digits) : Number.NaN;
  return employees.filter((employee) => {
    if (employee.code.toLowerCase().includes(query)) return true;
    const codeDigits = digitsOf(employee.code);
    if (codeDigits && Number.isFinite(number) && Number(codeDigits) === number) return true;
    const first = employee.firstName.toLowerCase();
    const last = employee.lastName.toLowerCase();
    return `${first} ${last}`.includes(query) || first.includes(query) || last.includes(query);
  });
}
