import type { Ref } from 'react';
import { Avatar } from '../../../core/components/Avatar';
import { QrImage } from '../../../core/components/QrImage';
import type { Employee } from '../../../core/snapshot';
import { badgeQrLook, badgeQrPixels } from './badgeQr';
import './badge.css';

export interface BadgeCardProps {
  employee: Employee;
  /** The organization's name as the badge shows it. */
  company: string;
  ref?: Ref<HTMLElement>;
}

/** The lanyard ID card of one employee: what the kiosk camera scans and what is printed. */
export function BadgeCard({ employee, company, ref }: BadgeCardProps) {
  const name = `${employee.firstName} ${employee.lastName}`;
  return (
    <article className="id-badge" ref={ref} aria-label={`ID badge of ${name}`}>
      <div className="id-badge-slot" aria-hidden="true" />
      <strong className="id-badge-company">{company}</strong>
      <span className="id-badge-pass">OFFICIAL ID PASS</span>
      <Avatar name={name} employeeId={employee.id} size="xlarge" />
      <h3 className="id-badge-name">{name}</h3>
      <p className="id-badge-title">{employee.title}</p>
      <span className="id-badge-department">{employee.department}</span>
      <div className="id-badge-qr">
        <QrImage value={employee.code} size={176} drawnWidth={badgeQrPixels} look={badgeQrLook} />
      </div>
      <p className="id-badge-hint">Scan at punch kiosk camera</p>
      <div className="id-badge-code">
        <span>ID CODE</span>
        <strong>{employee.code}</strong>
      </div>
      <footer className="id-badge-footer">SECURE OFFLINE DESKTOP HR VERIFIED</footer>
    </article>
  );
}
