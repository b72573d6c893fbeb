import type { Employee } from '../../../core/snapshot';

let next = 0;

/** An employee record for tests; the id and code are numbered unless given. */
export function makeEmployee(change: Partial<Employee> = {}): Employee {
  next += 1;
  const number = String(next).padStart(4, '0');
  return {
    id: `e${next}`,
    code: `EMP-${number}`,
    firstName: 'Ada',
    lastName: 'Perera',
    email: `ada${next}@acme.lk`,
    phone: '',
    department: 'Engineering',
    title: 'Engineer',
    location: 'Head office',
    type: 'Full-time',
    status: 'Active',
    hireDate: '2026-03-05',
    shiftId: 'shift-standard',
    createdAt: '2026-03-05T00:00:00.000Z',
    ...change,
  };
}
