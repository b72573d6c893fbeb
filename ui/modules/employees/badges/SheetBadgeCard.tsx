import { Avatar } from '../../../core/components/Avatar';
import { QrImage } from '../../../core/components/QrImage';
import type { Employee } from '../../../core/snapshot';
import './badge.css';

export interface SheetBadgeCardProps {
  employee: Employee;
}

/** A small badge of the all-badges sheet. */
export function SheetBadgeCard({ employee }: SheetBadgeCardProps) {
  const name = `${employee.firstName} ${employee.lastName}`;
  return (
    <article className="sheet-badge" aria-label={`ID badge of ${name}`}>
      <Avatar name={name} employeeId={employee.id} size="normal" />
      <strong className="sheet-badge-name">{name}</strong>
      <span className="sheet-badge-title">{employee.title}</span>
      <span className="sheet-badge-department">{employee.department}</span>
      <QrImage value={employee.code} size={110} />
      <span className="sheet-badge-code">{employee.code}</span>
      <span className="sheet-badge-pass">ID PASS</span>
    </article>
  );
}
