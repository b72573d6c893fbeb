import { Eye, EyeOff } from 'lucide-react';
import { useState, type ReactNode } from 'react';
import { Avatar } from '../../../core/components/Avatar';
import { Modal } from '../../../core/components/Modal';
import { StatusBadge } from '../../../core/components/StatusBadge';
import { formatDate, organizationToday } from '../../../core/dates';
import { maskAccount } from '../../../core/maskAccount';
import { hasPermission } from '../../../core/permissions';
import { useProfileStore } from '../../../core/stores/profileStore';
import type { Employee } from '../../../core/snapshot';
import { useWorkspaceStore } from '../../../core/workspaceStore';
import { useEmployeeDialogs } from '../employeeDialogs';
import { ageInYears } from '../form/ageRules';
import { ProfileValue } from './ProfileValue';

function Card({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section className="profile-card" aria-label={title}>
      <h3>{title}</h3>
      <dl>{children}</dl>
    </section>
  );
}

export interface ProfileDialogProps {
  employee: Employee;
  onClose(): void;
}

/** "Employee Profile": the whole record of one person, read-only, with the ways on from it. */
export function ProfileDialog({ employee, onClose }: ProfileDialogProps) {
  const role = useWorkspaceStore((state) => state.data?.user.role);
  const today = useWorkspaceStore((state) => organizationToday(state.data));
  const profile = useProfileStore((state) => state.profiles[employee.id]) ?? {};
  const open = useEmployeeDialogs((state) => state.open);
  const [revealed, setRevealed] = useState(false);
  const canWritePeople = hasPermission(role, 'people.write');
  const canSeeAccounts = hasPermission(role, 'payroll.write');
  const name = `${employee.firstName} ${employee.lastName}`;
  const text = (value: string | undefined) => value?.trim() ?? '';

  const birth = text(profile.dateOfBirth);
  const age = birth ? ageInYears(birth, today) : null;
  const account = text(profile.bankAccountNumber);
  const relation = text(profile.emergencyRelationship);
  const contact = text(profile.emergencyName);
  const genderAndStatus = [text(profile.gender), text(profile.maritalStatus)].filter(Boolean).join(' · ');
  const address = [profile.addressStreet, profile.addressCity, profile.addressState, profile.addressZip, profile.addressCountry]
    .map(text)
    .filter(Boolean)
    .join(', ');

  return (
    <Modal
      wide
      title="Employee Profile"
      description="Complete employee record, emergency contacts, residential address, and banking."
      onClose={onClose}
    >
      <header className="profile-header">
        <Avatar name={name} employeeId={employee.id} size="xlarge" />
        <div>
          <p className="profile-name">
            <strong>{name}</strong>
            <StatusBadge text={employee.status} />
          </p>
          <p className="profile-meta">
            {employee.title} · {employee.department} · {employee.code}
          </p>
          <p className="profile-meta">Joined {formatDate(employee.hireDate)}</p>
        </div>
      </header>
      <div className="profile-cards">
        <Card title="Job & Workplace">
          <ProfileValue label="Work Email" value={employee.email} copy={employee.email} />
          <ProfileValue label="Work Phone" value={text(employee.phone)} copy={text(employee.phone)} />
          <ProfileValue label="Work Location" value={text(employee.location) || 'Head office'} />
          <ProfileValue label="Employment Type" value={employee.type} />
        </Card>
        <Card title="Personal & Identity">
          <ProfileValue label="National ID / Passport" value={text(profile.nationalId)} copy={text(profile.nationalId)} />
          <ProfileValue
            label="Date of Birth"
            value={birth}
            shown={age === null ? formatDate(birth) : `${formatDate(birth)} (${age} yrs)`}
          />
          <ProfileValue label="Gender & Status" value={genderAndStatus} />
          <ProfileValue label="Personal Email" value={text(profile.personalEmail)} copy={text(profile.personalEmail)} />
        </Card>
        <Card title="Banking & Direct Deposit">
          <ProfileValue label="Bank Name" value={text(profile.bankName)} />
          <ProfileValue label="Account Holder" value={text(profile.bankAccountName) || name} />
          <ProfileValue
            label="Account Number"
            value={account}
            shown={canSeeAccounts && revealed ? account : maskAccount(account)}
            copy={canSeeAccounts ? account : undefined}
            extra={
              canSeeAccounts && account ? (
                <button
                  type="button"
                  className="icon-button small"
                  aria-label={revealed ? 'Hide account number' : 'Show account number'}
                  aria-pressed={revealed}
                  onClick={() => setRevealed((value) => !value)}
                >
                  {revealed ? <EyeOff size={14} aria-hidden="true" /> : <Eye size={14} aria-hidden="true" />}
                </button>
              ) : null
            }
          />
          <ProfileValue label="Branch / Routing" value={text(profile.bankBranch)} />
          <ProfileValue label="Payment Method" value={text(profile.bankPaymentMethod)} />
        </Card>
        <Card title="Emergency Contact">
          <ProfileValue label="Contact Person" value={contact} shown={relation ? `${contact} (${relation})` : contact} />
          <ProfileValue label="Primary Phone" value={text(profile.emergencyPhone)} copy={text(profile.emergencyPhone)} />
          <ProfileValue label="Alternate Phone" value={text(profile.emergencyAltPhone) || 'None'} />
        </Card>
        <Card title="Residential Address">
          <ProfileValue label="Address" value={address} copy={address} />
        </Card>
      </div>
      <footer className="form-footer">
        <button type="button" className="button ghost" onClick={onClose}>
          Close
        </button>
        {canWritePeople && hasPermission(role, 'leave.write') && (
          <button type="button" className="button ghost" onClick={() => open({ kind: 'entitlements', employeeId: employee.id })}>
            Leaves
          </button>
        )}
        <button type="button" className="button ghost" onClick={() => open({ kind: 'letter', employeeId: employee.id })}>
          HR Letter
        </button>
        <button type="button" className="button ghost" onClick={() => open({ kind: 'badge', employeeId: employee.id })}>
          Print ID Badge
        </button>
        {canWritePeople && (
          <button type="button" className="button primary" onClick={() => open({ kind: 'edit', employeeId: employee.id })}>
            Edit Full Details
          </button>
        )}
      </footer>
    </Modal>
  );
}
