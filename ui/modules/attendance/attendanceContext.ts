// What the attendance screens and the kiosk read alongside the records: employees and shifts by
// id (kept per snapshot list), the break deduction policy and the lateness rule.
import { employeesById, indexOf } from '../../core/indexes';
import type { AttendanceRecord, Shift, Snapshot } from '../../core/snapshot';
import { deductionPolicy, type DeductionPolicy } from './breaks/breakRules';
import { useBreakStore } from './breaks/breakStore';
import { arrivalLateness, type Lateness } from './lateness';

export function shiftsById(shifts: readonly Shift[]): ReadonlyMap<string, Shift> {
  return indexOf(shifts, 'byId', () => new Map(shifts.map((shift) => [shift.id, shift])));
}

/** The deduction policy of this device and the organization, following both. */
export function useDeductionPolicy(autoDeductBreakMinutes: unknown): DeductionPolicy {
  const defaultBreakMinutes = useBreakStore((state) => state.defaultBreakMinutes);
  const autoApplyDefault = useBreakStore((state) => state.autoApplyDefault);
  return deductionPolicy({ defaultBreakMinutes, autoApplyDefault }, autoDeductBreakMinutes);
}

/** The current policy, read outside React (the kiosk's punch). */
export function currentDeductionPolicy(autoDeductBreakMinutes: unknown): DeductionPolicy {
  return deductionPolicy(useBreakStore.getState(), autoDeductBreakMinutes);
}

/** A record's lateness: the service's "Late" status, or the shift rule. */
export function recordLateness(record: AttendanceRecord, data: Snapshot): Lateness {
  const lateness = arrivalLateness(
    record.clockIn,
    employeesById(data.employees).get(record.employeeId),
    shiftsById(data.shifts),
    record.timezone || data.settings.timezone,
    data.settings.graceMinutes,
  );
  return record.status === 'Late' ? { ...lateness, late: true } : lateness;
}
