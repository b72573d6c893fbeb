import { describe, expect, it } from 'vitest';
import { makeEmployee } from '../testing/employees';
import { directorySummary, filterDirectory, type DirectoryFilter } from './directoryView';

const employees = [
  makeEmployee({ firstName: 'Ada', lastName: 'Perera', email: 'ada@acme.lk', code: 'EMP-0001', department: 'Engineering' }),
  makeEmployee({ firstName: 'Ben', lastName: 'Silva', email: 'ben@acme.lk', code: 'EMP-0002', department: 'Design', status: 'Onboarding' }),
  makeEmployee({ firstName: 'Cara', lastName: 'Dias', email: 'cara@acme.lk', code: 'EMP-0003', department: 'Engineering', status: 'Archived' }),
  makeEmployee({ firstName: 'Dev', lastName: 'Ada', email: 'dev@acme.lk', code: 'EMP-0004', department: 'Operations', title: 'Engineer' }),
];

describe('directory', () => {
  it('counts by status and lists the departments of everyone, sorted', () => {
    expect(directorySummary(employees)).toEqual({
      active: 2, onboarding: 1, archived: 1, current: 3, departments: ['Design', 'Engineering', 'Operations'],
    });
    expect(directorySummary(employees)).toBe(directorySummary(employees));
  });

  it.each<[string, Partial<DirectoryFilter>, string[]]>([
    ['all people leaves out the archived', {}, ['Ada', 'Ben', 'Dev']],
    ['a status tab shows exactly that status', { tab: 'Archived' }, ['Cara']],
    ['search matches first and last name across the space', { search: 'DA PER' }, ['Ada']],
    ['search matches last names, e-mail and code', { search: 'ada' }, ['Ada', 'Dev']],
    ['search by code', { search: 'emp-0002' }, ['Ben']],
    ['search does not look at the title', { search: 'engineer' }, []],
    ['a department', { department: 'Engineering' }, ['Ada']],
    ['department and status together', { tab: 'Archived', department: 'Engineering' }, ['Cara']],
  ])('%s', (_name, change, names) => {
    const filter: DirectoryFilter = { tab: 'All people', search: '', department: '', ...change };
    expect(filterDirectory(employees, filter).map((employee) => employee.firstName)).toEqual(names);
  });
});
