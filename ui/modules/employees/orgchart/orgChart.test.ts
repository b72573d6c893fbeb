import { describe, expect, it } from 'vitest';
import type { Employee } from '../../../core/snapshot';
import { makeEmployee } from '../testing/employees';
import { filterOrgChart, orgChart, reportsLabel, type OrgNode } from './orgChart';

const person = (firstName: string, department: string, title: string, status = 'Active') =>
  makeEmployee({ firstName, department, title, status });

// The tree as "name (role)" lines, indented by depth.
function outline(node: OrgNode | null, depth = 0): string[] {
  if (!node) return [];
  return [`${'  '.repeat(depth)}${node.employee.firstName} (${node.role})`, ...node.reports.flatMap((report) => outline(report, depth + 1))];
}

describe('orgChart', () => {
  it.each<[string, Employee[], string[]]>([
    ['no employees', [], []],
    ['a director is the root even after a manager; heads by title, else the first member', [
      person('Mia', 'Engineering', 'Engineering Manager'),
      person('Dan', 'Management', 'Managing Director'),
      person('Eve', 'Engineering', 'Developer'),
      person('Raj', 'Engineering', 'Tech Lead'),
      person('Ola', 'Design', ''),
      person('Pia', 'Design', 'Designer'),
    ], ['Dan (Managing Director)', '  Mia (Engineering Manager)', '    Eve (Developer)', '    Raj (Tech Lead)', '  Ola (Lead)', '    Pia (Designer)']],
    ['departments in the fixed order; others left out; archived people left out', [
      person('Ann', 'Operations', 'Ops'),
      person('Cal', 'Sales', 'CEO', 'Archived'),
      person('Bob', 'Engineering', 'Dev'),
      person('Sam', 'Sales', 'Seller'),
      person('Qin', 'Quality Assurance', ''),
    ], ['Ann (Ops)', '  Bob (Dev)', '  Qin (Lead)']],
    ['without a chief, lead or manager the first person is the root', [person('Zoe', 'Finance', '')], ['Zoe (Chief Executive Officer)']],
    ['departments all outside the list: the root alone', [person('Kai', 'Sales', 'Sales Lead'), person('Lu', 'Finance', 'Clerk')], ['Kai (Sales Lead)']],
  ])('%s', (_name, employees, expected) => {
    expect(outline(orgChart(employees))).toEqual(expected);
  });

  it('filters by department: the root and the department, and the way to it', () => {
    const root = orgChart([
      person('Dan', 'Management', 'Director'),
      person('Mia', 'Engineering', 'Manager'),
      person('Eve', 'Engineering', 'Dev'),
      person('Ola', 'Design', 'Designer'),
    ]);
    if (!root) throw new Error('no chart');
    const shown = (department: string) => {
      const lines: string[] = [];
      const walk = (node: ReturnType<typeof filterOrgChart>) => {
        lines.push(`${node.employee.firstName}${node.highlighted ? '*' : ''}`);
        node.reports.forEach(walk);
      };
      walk(filterOrgChart(root, department));
      return lines;
    };
    expect(shown('All')).toEqual(['Dan*', 'Mia*', 'Eve*', 'Ola*']);
    expect(shown('Engineering')).toEqual(['Dan*', 'Mia*', 'Eve*']);
    expect(shown('Design')).toEqual(['Dan*', 'Ola*']);
    expect(shown('Sales')).toEqual(['Dan*']);
  });

  it.each([[0, '0 reports'], [1, '1 report'], [2, '2 reports']])('%i → %s', (count, label) => {
    expect(reportsLabel(count)).toBe(label);
  });
});
