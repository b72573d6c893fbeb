import { describe, expect, it } from 'vitest';
import { checklistProgress, onboardingChecklists, promotionPayload } from './onboarding';
import { employee } from './testData';

const hire = employee('h1', { status: 'Onboarding', firstName: 'Nimal', lastName: 'Silva', title: 'Cashier', department: 'Retail' });
const task = (id: string, done: boolean) => ({ id, title: `Task ${id}`, category: 'Legal', done, dueDate: 'Day 1' });

describe('onboarding checklists', () => {
  it('lists Onboarding employees only, in snapshot order, with the default checklist when nothing is stored', () => {
    const employees = [employee('a1'), hire, employee('h2', { status: 'Onboarding' }), employee('x', { status: 'Archived' })];
    const lists = onboardingChecklists(employees, []);
    expect(lists.map((item) => item.employee.id)).toEqual(['h1', 'h2']);
    expect(lists[0]?.record).toMatchObject({
      id: 'onboarding-h1', employeeId: 'h1', employeeName: 'Nimal Silva', role: 'Cashier', department: 'Retail',
      joinedDate: hire.hireDate, avatarSeed: 'Nimal',
    });
    expect(lists[0]?.record.tasks.map((item) => [item.id, item.done])).toEqual(
      ['t1', 't2', 't3', 't4', 't5', 't6'].map((id) => [id, false]),
    );
  });

  it.each([
    ['by employee id', [{ id: 'custom', employeeId: 'h1', tasks: [task('t1', true)] }], 'custom'],
    ['by its onboarding id', [{ id: 'onboarding-h1', employeeId: 'other', tasks: [task('t1', true)] }], 'onboarding-h1'],
    ['the first readable one', [{ id: 'onboarding-h1', tasks: 'broken' }, { id: 'second', employeeId: 'h1', tasks: [] }], 'second'],
  ])('finds the stored record %s', (_name, stored, id) => {
    expect(onboardingChecklists([hire], stored)[0]?.record.id).toBe(id);
  });

  it.each([
    ['tasks that are not a list', { id: 'onboarding-h1', employeeId: 'h1', tasks: { t1: true } }],
    ['tasks without a done flag', { id: 'onboarding-h1', employeeId: 'h1', tasks: [{ id: 't1', title: 'x' }] }],
    ['a task that is not an object', { id: 'onboarding-h1', employeeId: 'h1', tasks: [null] }],
    ['no tasks at all', { id: 'onboarding-h1', employeeId: 'h1' }],
    ['a list element that is text', 'onboarding-h1'],
  ])('falls back to the default checklist for a stored record with %s', (_name, stored) => {
    const [list] = onboardingChecklists([hire], [stored]);
    expect(list?.record.tasks).toHaveLength(6);
    expect(checklistProgress(list!.record)).toBe(0);
  });
});

describe('progress', () => {
  it.each([
    [[], 0],
    [[task('a', true)], 100],
    [[task('a', true), task('b', false), task('c', false)], 33],
    [[task('a', true), task('b', true), task('c', false)], 67],
    [[task('a', false), task('b', false)], 0],
  ])('%j → %i %', (tasks, percent) => {
    expect(checklistProgress({ ...onboardingChecklists([hire], [])[0]!.record, tasks })).toBe(percent);
  });
});

describe('promotion payload', () => {
  const withPay = { ...hire, salary: 125_000_00, shiftId: 'shift-1', phone: '+94 77 123 4567' };

  it.each([
    ['Administrator', withPay, 125_000_00],
    ['HR Manager', withPay, undefined],
    ['Administrator', { ...hire, salary: undefined }, undefined],
  ])('as %s carries the salary: %s', (role, record, salary) => {
    const payload = promotionPayload(record, role);
    expect(payload.salary).toBe(salary);
    expect('salary' in payload).toBe(salary !== undefined);
  });

  it('sends the complete record with its shift and status Active', () => {
    expect(promotionPayload(withPay, 'HR Manager')).toEqual({
      id: 'h1', firstName: 'Nimal', lastName: 'Silva', email: 'h1@example.com', phone: '+94 77 123 4567',
      department: 'Retail', title: 'Cashier', location: 'Head office', type: 'Full-time', hireDate: '2020-01-15',
      shiftId: 'shift-1', status: 'Active',
    });
    expect(promotionPayload({ ...hire, shiftId: null }, 'HR Manager').shiftId).toBeNull();
  });
});
