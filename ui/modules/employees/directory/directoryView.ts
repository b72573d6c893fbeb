import { indexOf } from '../../../core/indexes';
import type { Employee } from '../../../core/snapshot';

export const statusTabs = ['All people', 'Active', 'Onboarding', 'Archived'] as const;
export type StatusTab = (typeof statusTabs)[number];

export interface DirectorySummary {
  active: number;
  onboarding: number;
  archived: number;
  /** Everyone but the archived: the "All people" count. */
  current: number;
  /** Distinct departments of all employees, sorted as text. */
  departments: readonly string[];
}

/** Counts and departments of a snapshot's employees, built once per employee list. */
export function directorySummary(employees: readonly Employee[]): DirectorySummary {
  return indexOf(employees, 'directorySummary', () => {
    const count = (status: string) => employees.filter((employee) => employee.status === status).length;
    const archived = count('Archived');
    return {
      active: count('Active'),
      onboarding: count('Onboarding'),
      archived,
      current: employees.length - archived,
      departments: [...new Set(employees.map((employee) => employee.department))].sort(),
    };
  });
}

/** First name, last name, e-mail and code of each employee, lower-cased, built once per list. */
function searchTexts(employees: readonly Employee[]): readonly string[] {
  return indexOf(employees, 'directorySearch', () =>
    employees.map((employee) =>
      [employee.firstName, employee.lastName, employee.email, employee.code].join(' ').toLowerCase(),
    ),
  );
}

export interface DirectoryFilter {
  tab: StatusTab;
  search: string;
  /** A department, or "" for all. */
  department: string;
}

/** The employees in view, in snapshot order. */
export function filterDirectory(employees: readonly Employee[], filter: DirectoryFilter): Employee[] {
  const texts = searchTexts(employees);
  const query = filter.search.toLowerCase();
  const result: Employee[] = [];
  employees.forEach((employee, index) => {
    if (filter.tab === 'All people' ? employee.status === 'Archived' : employee.status !== filter.tab) return;
    if (filter.department && employee.department !== filter.department) return;
    if (query && !(texts[index] ?? '').includes(query)) return;
    result.push(employee);
  });
  return result;
}
