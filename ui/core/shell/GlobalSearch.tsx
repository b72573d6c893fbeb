import { Search } from 'lucide-react';
import { useState } from 'react';
import { useNavigate } from 'react-router';
import { Avatar } from '../components/Avatar';
import { Modal } from '../components/Modal';
import type { Employee } from '../snapshot';

export function matchEmployees(employees: readonly Employee[], query: string, limit = 6): Employee[] {
  const needle = query.toLowerCase();
  return employees
    .filter((employee) =>
      [employee.firstName, employee.lastName, employee.department, employee.title].join(' ').toLowerCase().includes(needle),
    )
    .slice(0, limit);
}

export interface GlobalSearchProps {
  employees: readonly Employee[];
  onClose(): void;
}

export function GlobalSearch({ employees, onClose }: GlobalSearchProps) {
  const navigate = useNavigate();
  const [query, setQuery] = useState('');
  const results = matchEmployees(employees, query);
  return (
    <Modal title="Find your people" description="Search names, roles, and departments in your workspace." onClose={onClose}>
      <div className="search-input">
        <Search size={16} aria-hidden="true" />
        <input
          autoFocus
          aria-label="Search"
          placeholder="Who are you looking for?"
          value={query}
          onChange={(event) => setQuery(event.target.value)}
        />
      </div>
      <ul className="search-results">
        {results.map((employee) => {
          const name = `${employee.firstName} ${employee.lastName}`;
          return (
            <li key={employee.id}>
              <button
                type="button"
                onClick={() => {
                  onClose();
                  navigate(`/employees?search=${encodeURIComponent(name)}`);
                }}
              >
                <Avatar name={name} employeeId={employee.id} size="small" />
                <span>
                  <strong>{name}</strong>
                  <small>
                    {employee.title} · {employee.department}
                  </small>
                </span>
              </button>
            </li>
          );
        })}
      </ul>
    </Modal>
  );
}
