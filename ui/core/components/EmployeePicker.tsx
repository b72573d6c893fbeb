import { X } from 'lucide-react';
import { useEffect, useId, useMemo, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { Employee } from '../snapshot';
import { Avatar } from './Avatar';

export interface EmployeePickerProps {
  employees: readonly Employee[];
  /** The chosen employee's id, or "" for none. */
  value: string;
  onChange(id: string): void;
  /** The search box's id, so a surrounding form field's label names it. */
  id?: string;
  /** The name of the hidden form field that carries the chosen id. */
  name?: string;
  required?: boolean;
  disabled?: boolean;
  /** Also match the search against e-mail addresses. */
  matchEmail?: boolean;
  /** A short tag shown after an employee's name in the list (e.g. "Custom"). */
  tagOf?(employee: Employee): string | undefined;
}

// Enough to choose from; typing narrows a large directory quickly.
const shownMatches = 50;

function pickerLine(employee: Employee): string {
  return `${employee.title || 'Team Member'} · ${employee.department || 'General'} (${employee.code})`;
}

/**
 * Matches of `search` among the employees who are not archived (name, code, department, title
 * and, with `matchEmail`, e-mail).
 */
export function matchEmployees(employees: readonly Employee[], search: string, matchEmail = false): Employee[] {
  const query = search.trim().toLowerCase();
  return employees.filter((employee) => {
    if (employee.status === 'Archived') return false;
    if (!query) return true;
    const texts = [`${employee.firstName} ${employee.lastName}`, employee.code, employee.department, employee.title];
    if (matchEmail) texts.push(employee.email);
    return texts.some((text) => typeof text === 'string' && text.toLowerCase().includes(query));
  });
}

/** A searchable choice of one employee, used wherever a form needs a team member. */
export function EmployeePicker({
  employees,
  value,
  onChange,
  id,
  name = 'employeeId',
  required = true,
  disabled = false,
  matchEmail = false,
  tagOf,
}: EmployeePickerProps) {
  const { t } = useTranslation();
  const [search, setSearch] = useState('');
  const [open, setOpen] = useState(false);
  const root = useRef<HTMLDivElement>(null);
  const listId = useId();
  const chosen = employees.find((employee) => employee.id === value);
  const matches = useMemo(() => matchEmployees(employees, search, matchEmail), [employees, search, matchEmail]);

  useEffect(() => {
    if (!open) return;
    const onPointer = (event: PointerEvent) => {
      if (!root.current?.contains(event.target as Node)) setOpen(false);
    };
    document.addEventListener('pointerdown', onPointer);
    return () => document.removeEventListener('pointerdown', onPointer);
  }, [open]);

  const pick = (employee: Employee) => {
    onChange(employee.id);
    setSearch('');
    setOpen(false);
  };

  const placeholder = chosen
    ? `${chosen.firstName} ${chosen.lastName} · ${chosen.code} (${chosen.department || 'General'})`
    : t('Type to search employee by name, ID, department...');

  return (
    <div className="employee-picker" ref={root}>
      <input type="hidden" name={name} value={value} required={required} />
      <div className="picker-box">
        <input
          id={id}
          type="text"
          role="combobox"
          aria-expanded={open}
          aria-controls={listId}
          aria-autocomplete="list"
          autoComplete="off"
          placeholder={placeholder}
          value={search}
          disabled={disabled}
          onChange={(event) => {
            setSearch(event.target.value);
            setOpen(true);
          }}
          onFocus={() => setOpen(true)}
          onKeyDown={(event) => {
            if (event.key === 'Enter') {
              event.preventDefault();
              const first = matches[0];
              if (first) pick(first);
            } else if (event.key === 'Escape' && open) {
              event.stopPropagation();
              setOpen(false);
            }
          }}
        />
        {(value || search) && !disabled && (
          <button
            type="button"
            className="icon-button"
            aria-label="Clear employee selection"
            onClick={() => {
              onChange('');
              setSearch('');
            }}
          >
            <X size={14} aria-hidden="true" />
          </button>
        )}
      </div>
      {open && !disabled && (
        <ul className="picker-list" id={listId} role="listbox">
          {matches.length === 0 ? (
            <li className="picker-empty">{`No employees found matching "${search}"`}</li>
          ) : (
            matches.slice(0, shownMatches).map((employee) => {
              const fullName = `${employee.firstName} ${employee.lastName}`;
              const tag = tagOf?.(employee);
              return (
                <li
                  key={employee.id}
                  role="option"
                  aria-selected={employee.id === value}
                  onPointerDown={(event) => event.preventDefault()}
                  onClick={() => pick(employee)}
                >
                  <Avatar name={fullName} employeeId={employee.id} size="small" />
                  <span>
                    <strong>
                      {fullName}
                      {tag && <em className="picker-tag">{tag}</em>}
                    </strong>
                    <small>{pickerLine(employee)}</small>
                  </span>
                </li>
              );
            })
          )}
        </ul>
      )}
    </div>
  );
}
