import { CalendarDays, Clock3, type LucideIcon, ShieldCheck, Users, Wallet } from 'lucide-react';
import type { ReportRequest } from '../../core/exportReport';
import { indexOf } from '../../core/indexes';
import { hasPermission } from '../../core/permissions';
import type { Employee, Snapshot } from '../../core/snapshot';

export interface ReportCard {
  type: ReportRequest['type'];
  name: string;
  description: string;
  icon: LucideIcon;
  /** The service narrows only these by department; payroll runs and audit entries have none. */
  byDepartment: boolean;
  count(data: Snapshot): number;
}

const cards: readonly (ReportCard & { shownTo?: 'payroll.read' | 'audit.read' })[] = [
  {
    type: 'employees',
    name: 'Employee directory',
    description: 'Your people, roles, departments, and employment details.',
    icon: Users,
    byDepartment: true,
    count: (data) => data.employees.length,
  },
  {
    type: 'attendance',
    name: 'Attendance register',
    description: 'Recorded time, breaks, late arrivals, and overtime.',
    icon: Clock3,
    byDepartment: true,
    count: (data) => data.attendance.length,
  },
  {
    type: 'leave',
    name: 'Leave history',
    description: 'Requests, working days, decisions, and reviewer notes.',
    icon: CalendarDays,
    byDepartment: true,
    count: (data) => data.leaves.length,
  },
  {
    type: 'payroll',
    name: 'Payroll summary',
    description: 'Pay periods, adjustments, totals, and lock status.',
    icon: Wallet,
    byDepartment: false,
    count: (data) => data.payroll.length,
    shownTo: 'payroll.read',
  },
  {
    type: 'audit',
    name: 'Audit history',
    description: 'The latest 200 administrative actions and their authors.',
    icon: ShieldCheck,
    byDepartment: false,
    count: (data) => data.audit.length,
    shownTo: 'audit.read',
  },
];

/** The report cards a role sees, in display order. */
export function reportCardsFor(role: string): ReportCard[] {
  return cards.filter((card) => !card.shownTo || hasPermission(role, card.shownTo));
}

/** What an export of `card` sends besides its type: the department only where it applies. */
export function reportExtra(card: ReportCard, department: string): Omit<ReportRequest, 'type'> {
  return card.byDepartment && department ? { department } : {};
}

/** Each department of the employees (archived ones included) once, in order of first appearance. */
export function reportDepartments(employees: readonly Employee[]): readonly string[] {
  return indexOf(employees, 'reportDepartments', () => [
    ...new Set(employees.map((employee) => employee.department).filter((department) => department !== '')),
  ]);
}
