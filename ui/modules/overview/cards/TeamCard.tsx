import { ChevronRight, Users } from 'lucide-react';
import { useNavigate } from 'react-router';
import { Avatar } from '../../../core/components/Avatar';
import { EmptyState } from '../../../core/components/EmptyState';
import { StatusBadge } from '../../../core/components/StatusBadge';
import type { Employee } from '../../../core/snapshot';

const shown = 5;

/** The first five staff members; a row opens the directory searching for that name. */
export function TeamCard({ staff }: { staff: readonly Employee[] }) {
  const navigate = useNavigate();
  return (
    <section className="ov-card ov-team" aria-labelledby="ov-team-title">
      <header className="ov-card-head">
        <div>
          <h2 id="ov-team-title">Your team</h2>
          <p className="ov-muted">Good people, doing great things.</p>
        </div>
        <button type="button" className="button ghost small" onClick={() => navigate('/employees')}>
          View everyone
        </button>
      </header>
      {staff.length === 0 ? (
        <EmptyState icon={Users} title="Your story starts with your people" text="Add your first employee to bring this space to life." />
      ) : (
        <div className="ov-team-table">
          <div className="ov-team-header" aria-hidden="true">
            <span>EMPLOYEE</span>
            <span>DEPARTMENT</span>
            <span>STATUS</span>
          </div>
          {staff.slice(0, shown).map((employee) => {
            const name = `${employee.firstName} ${employee.lastName}`;
            return (
              <button
                key={employee.id}
                type="button"
                className="ov-team-row"
                onClick={() => navigate(`/employees?search=${encodeURIComponent(name)}`)}
              >
                <span className="ov-team-person">
                  <Avatar name={name} employeeId={employee.id} size="small" />
                  <span>
                    <strong>{name}</strong>
                    <small>{employee.title}</small>
                  </span>
                </span>
                <span>
                  <span className="pill">{employee.department}</span>
                </span>
                <span>
                  <StatusBadge text={employee.status} />
                </span>
                <ChevronRight size={16} aria-hidden="true" className="ov-arrow" />
              </button>
            );
          })}
        </div>
      )}
    </section>
  );
}
