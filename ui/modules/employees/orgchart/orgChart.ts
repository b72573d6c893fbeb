import type { Employee } from '../../../core/snapshot';

export interface OrgNode {
  employee: Employee;
  role: string;
  reports: OrgNode[];
}

/** The departments the chart draws, in this order; people of other departments are left out. */
export const chartDepartments = ['Engineering', 'Design', 'People', 'Management', 'Operations', 'Quality Assurance'] as const;

const titleHas = (employee: Employee, words: readonly string[]) => {
  const title = employee.title.toLowerCase();
  return words.some((word) => title.includes(word));
};

/**
 * The organization chart of the people who have not left: the first chief (CEO or director,
 * else a lead or manager, else the first person) at the root, under it one head per charted
 * department (its first lead, head or manager, else its first member) and under each head the
 * rest of that department.
 */
export function orgChart(employees: readonly Employee[]): OrgNode | null {
  const people = employees.filter((employee) => employee.status !== 'Archived');
  const chief =
    people.find((employee) => titleHas(employee, ['ceo', 'director'])) ??
    people.find((employee) => titleHas(employee, ['lead', 'manager'])) ??
    people[0];
  if (!chief) return null;
  const root: OrgNode = { employee: chief, role: chief.title || 'Chief Executive Officer', reports: [] };
  for (const department of chartDepartments) {
    const members = people.filter((employee) => employee.department === department && employee !== chief);
    const head = members.find((employee) => titleHas(employee, ['lead', 'head', 'manager'])) ?? members[0];
    if (!head) continue;
    root.reports.push({
      employee: head,
      role: head.title || 'Lead',
      reports: members
        .filter((employee) => employee !== head)
        .map((employee) => ({ employee, role: employee.title || 'Staff', reports: [] })),
    });
  }
  return root;
}

export interface ShownNode extends OrgNode {
  highlighted: boolean;
  reports: ShownNode[];
}

/**
 * The chart as shown with a department filter ("All" shows everything): a node shows when it is
 * highlighted (the root, or of that department) or leads to a shown node of that department.
 */
export function filterOrgChart(root: OrgNode, department: string): ShownNode {
  const all = department === 'All';
  const visit = (node: OrgNode, isRoot: boolean): ShownNode | null => {
    const reports = node.reports.map((report) => visit(report, false)).filter((report): report is ShownNode => report !== null);
    const highlighted = all || isRoot || node.employee.department === department;
    const leadsToDepartment = reports.some((report) => report.employee.department === department || report.reports.length > 0);
    if (!highlighted && !leadsToDepartment) return null;
    return { ...node, highlighted, reports };
  };
  return visit(root, true) as ShownNode;
}

/** "1 report", "3 reports". */
export function reportsLabel(count: number): string {
  return `${count} ${count === 1 ? 'report' : 'reports'}`;
}
