import { ChevronDown, ChevronRight, Mail, Phone } from 'lucide-react';
import { useMemo, useState } from 'react';
import { Avatar } from '../../../core/components/Avatar';
import { EmptyState } from '../../../core/components/EmptyState';
import { indexOf } from '../../../core/indexes';
import type { Employee } from '../../../core/snapshot';
import { filterOrgChart, orgChart, reportsLabel, type ShownNode } from './orgChart';

interface NodeProps {
  node: ShownNode;
  collapsed: ReadonlySet<string>;
  onToggle(id: string): void;
  onOpen(employee: Employee): void;
}

function OrgNodeCard({ node, collapsed, onToggle, onOpen }: NodeProps) {
  const { employee } = node;
  const name = `${employee.firstName} ${employee.lastName}`;
  const isCollapsed = collapsed.has(employee.id);
  return (
    <li className="org-branch">
      <div className={node.highlighted ? 'org-card' : 'org-card dimmed'}>
        <button type="button" className="org-open" onClick={() => onOpen(employee)} aria-label={`${name}, ${node.role}`}>
          <Avatar name={name} employeeId={employee.id} size="normal" />
          <span className="org-text">
            <strong>{name}</strong>
            <span>{node.role}</span>
            <small>{employee.department}</small>
          </span>
        </button>
        <p className="org-reports">{reportsLabel(node.reports.length)}</p>
        <p className="org-contact">
          <Mail size={12} aria-hidden="true" /> {employee.email}
        </p>
        {employee.phone && (
          <p className="org-contact">
            <Phone size={12} aria-hidden="true" /> {employee.phone}
          </p>
        )}
        {node.reports.length > 0 && (
          <button type="button" className="link-button org-toggle" onClick={() => onToggle(employee.id)} aria-expanded={!isCollapsed}>
            {isCollapsed ? <ChevronRight size={14} aria-hidden="true" /> : <ChevronDown size={14} aria-hidden="true" />}
            {isCollapsed ? 'Expand team' : 'Collapse team'}
          </button>
        )}
      </div>
      {node.reports.length > 0 && !isCollapsed && (
        <ul className="org-level">
          {node.reports.map((report) => (
            <OrgNodeCard key={report.employee.id} node={report} collapsed={collapsed} onToggle={onToggle} onOpen={onOpen} />
          ))}
        </ul>
      )}
    </li>
  );
}

export interface OrgChartViewProps {
  employees: readonly Employee[];
  onOpen(employee: Employee): void;
}

/** The organizational chart with its department filter. */
export function OrgChartView({ employees, onOpen }: OrgChartViewProps) {
  const [department, setDepartment] = useState('All');
  const [collapsed, setCollapsed] = useState<ReadonlySet<string>>(new Set());
  const root = indexOf(employees, 'orgChart', () => orgChart(employees));
  const departments = indexOf(employees, 'orgChartDepartments', () =>
    [...new Set(employees.filter((employee) => employee.status !== 'Archived').map((employee) => employee.department))].sort(),
  );
  const shown = useMemo(() => (root ? filterOrgChart(root, department) : null), [root, department]);
  const toggle = (id: string) =>
    setCollapsed((current) => {
      const next = new Set(current);
      if (!next.delete(id)) next.add(id);
      return next;
    });

  if (!shown) return <EmptyState title="No organization chart yet" text="Add employees to see how your teams fit together." />;
  return (
    <section className="org-chart" aria-label="Organizational chart">
      <div className="org-filter" role="group" aria-label="Department Filter:">
        <span>Department Filter:</span>
        {['All', ...departments].map((name) => (
          <button
            key={name}
            type="button"
            className={name === department ? 'filter-chip active' : 'filter-chip'}
            aria-pressed={name === department}
            onClick={() => setDepartment(name)}
          >
            {name}
          </button>
        ))}
      </div>
      <ul className="org-tree">
        <OrgNodeCard node={shown} collapsed={collapsed} onToggle={toggle} onOpen={onOpen} />
      </ul>
    </section>
  );
}
