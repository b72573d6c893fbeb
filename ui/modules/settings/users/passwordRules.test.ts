import { describe, expect, it } from 'vitest';
import { newAccountPasswordProblem, ownPasswordProblem, replacementPassword } from './passwordRules';

describe('password rules', () => {
  it.each([
    [{ current: 'old-secret', next: '', confirm: '' }, 'Password cannot be empty.'],
    [{ current: 'old-secret', next: ' secret1', confirm: ' secret1' }, 'Password cannot start or end with a space.'],
    [{ current: 'old-secret', next: 'secret1\t', confirm: 'secret1\t' }, 'Password cannot start or end with a space.'],
    [{ current: '', next: 'short', confirm: 'other' }, 'Password must be at least 6 characters long.'],
    [{ current: '', next: 'secret1', confirm: 'secret2' }, 'Passwords do not match.'],
    [{ current: '', next: 'secret1', confirm: 'secret1' }, 'Current password is required.'],
    [{ current: 'old-secret', next: 'new secret', confirm: 'new secret' }, null],
  ])('Reset My Password %o gives %s', (change, problem) => {
    expect(ownPasswordProblem(change)).toBe(problem);
  });

  it.each([
    ['secret', null],
    ['12345', 'Use at least 6 characters'],
    ['  secret1', 'Password cannot start or end with a space.'],
    ['a b c d e', null],
  ])('a new account password "%s" gives %s', (password, problem) => {
    expect(newAccountPasswordProblem(password)).toBe(problem);
  });

  it.each([
    ['', {}],
    ['   ', {}],
    ['n3w-pass', { password: 'n3w-pass' }],
    [' n3w-pass ', { problem: 'Password cannot start or end with a space.' }],
  ])('an updated password "%s" gives %o', (typed, outcome) => {
    expect(replacementPassword(typed)).toEqual(outcome);
  });
});
