import { describe, expect, it, vi } from 'vitest';
import { currentKioskPin, defaultKioskPin, kioskPinKey, setKioskPin } from '../../../core/kioskPin';
import { pinChangeProblem, pinDigits } from './pinForm';

describe('the emergency PIN form', () => {
  it.each([
    [{ current: '0000', next: '1234', confirm: '1234' }, 'Current Emergency PIN is incorrect.'],
    [{ current: defaultKioskPin, next: '123', confirm: '123' }, 'New Emergency PIN must be 4 to 6 numeric digits.'],
    [{ current: ` ${defaultKioskPin} `, next: '1234567', confirm: '1234567' }, 'New Emergency PIN must be 4 to 6 numeric digits.'],
    [{ current: defaultKioskPin, next: '1234', confirm: '4321' }, 'New PIN and confirmation PIN do not match.'],
    [{ current: defaultKioskPin, next: '123456', confirm: '123456' }, null],
  ])('with the factory PIN in force, %o gives %s', (change, problem) => {
    expect(pinChangeProblem(change)).toBe(problem);
  });

  it('no longer accepts the factory PIN as the current one after a change', () => {
    expect(setKioskPin('7319')).toBe(true);
    expect(pinChangeProblem({ current: defaultKioskPin, next: '1111', confirm: '1111' })).toBe('Current Emergency PIN is incorrect.');
    expect(pinChangeProblem({ current: '7319', next: '1111', confirm: '1111' })).toBeNull();
  });

  it('reports a PIN that storage did not keep', () => {
    setKioskPin('7319');
    const setItem = vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('full', 'QuotaExceededError');
    });
    expect(setKioskPin('2468')).toBe(false);
    setItem.mockRestore();
    expect(window.localStorage.getItem(kioskPinKey)).toBe('7319');
    expect(currentKioskPin()).toBe('7319');
  });

  it.each([
    ['12a3', '123'],
    ['1234567', '123456'],
    [' 9 8 ', '98'],
  ])('keeps the digits of "%s": %s', (typed, kept) => {
    expect(pinDigits(typed)).toBe(kept);
  });
});
