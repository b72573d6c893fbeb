/*
 * Leave balances of the balance year (the first four characters of the organization's today).
 *
 * What a screen calls "remaining" is measured against the cap: the smaller of the individual
 * entitlement (when the employee has one above 0) and the allowance the service enforces at
 * approval. A type the service does not cap (Unpaid, or an allowance below 1) is "Uncapped"
 * whatever its entitlement says, because no approval will ever be refused for it.
 *
 * The per-year sums are built once per leave list (see core/indexes.ts), so a screen with
 * thousands of requests adds them up once per snapshot, not per card or keystroke.
 */
import { indexOf } from '../../core/indexes';
import type { LeaveRequest, Settings } from '../../core/snapshot';
import { entitlementFor } from './entitlements';
import { coreLeaveTypes, enforcedAllowance, type LeaveType } from './leaveTypes';

export interface DaySums {
  approved: number;
  pending: number;
}

/** Approved and pending days per request type, for one employee or the organization. */
export type TypeSums = ReadonlyMap<string, DaySums>;

export interface YearSums {
  byEmployee: ReadonlyMap<string, TypeSums>;
  organization: TypeSums;
}

const noSums: TypeSums = new Map();

function addTo(sums: Map<string, DaySums>, type: string, status: string, days: number): void {
  let entry = sums.get(type);
  if (!entry) {
    entry = { approved: 0, pending: 0 };
    sums.set(type, entry);
  }
  if (status === 'Approved') entry.approved += days;
  else if (status === 'Pending') entry.pending += days;
}

/** Sums of the requests starting in `year`, built once per leave list and year. */
export function yearSums(leaves: readonly LeaveRequest[], year: string): YearSums {
  return indexOf(leaves, `yearSums:${year}`, () => {
    const byEmployee = new Map<string, Map<string, DaySums>>();
    const organization = new Map<string, DaySums>();
    for (const leave of leaves) {
      if (typeof leave.startDate !== 'string' || !leave.startDate.startsWith(year)) continue;
      const days = Number.isFinite(leave.days) ? leave.days : 0;
      let own = byEmployee.get(leave.employeeId);
      if (!own) {
        own = new Map();
        byEmployee.set(leave.employeeId, own);
      }
      addTo(own, leave.type, leave.status, days);
      addTo(organization, leave.type, leave.status, days);
    }
    return { byEmployee, organization };
  });
}

export function sumsOf(sums: YearSums, employeeId: string): TypeSums {
  return sums.byEmployee.get(employeeId) ?? noSums;
}

/** Days of requests whose type is exactly `name`. */
export function exactDays(sums: TypeSums, name: string): DaySums {
  return sums.get(name) ?? { approved: 0, pending: 0 };
}

/** Days of requests counting for `type` (by its name or, when different, its id). */
export function typeDays(sums: TypeSums, type: LeaveType): DaySums {
  const byName = exactDays(sums, type.name);
  if (type.id === type.name) return byName;
  const byId = exactDays(sums, type.id);
  return { approved: byName.approved + byId.approved, pending: byName.pending + byId.pending };
}

export interface TypeBalance {
  type: LeaveType;
  /** The entitlement when the employee has one, else the type's days (what the pills show). */
  limit: number;
  /** The allowance the service enforces at approval; null when it enforces none. */
  enforced: number | null;
  /** What "remaining" is measured against; null when uncapped. */
  cap: number | null;
  approved: number;
  pending: number;
  /** Days left under the cap; null when uncapped. */
  remaining: number | null;
}

/** The cap of a type for a value of `limit` days (0 = no individual limit). */
export function capOf(limit: number, enforced: number | null): number | null {
  if (enforced === null) return null;
  return limit > 0 ? Math.min(limit, enforced) : enforced;
}

export function typeBalance(settings: Settings, type: LeaveType, sums: TypeSums, allowances: unknown): TypeBalance {
  const entitlement = entitlementFor(allowances, type);
  const limit = entitlement ?? type.days;
  const enforced = enforcedAllowance(settings, type.name);
  const cap = capOf(limit, enforced);
  const { approved, pending } = typeDays(sums, type);
  return { type, limit, enforced, cap, approved, pending, remaining: cap === null ? null : Math.max(0, cap - approved) };
}

export interface EmployeeBalance {
  types: TypeBalance[];
  /** Requests of exactly the type "Annual". */
  annual: TypeBalance;
  /** Annual days used as a share of the cap, 0–100; 0 when uncapped. */
  annualPercent: number;
  /** Pending days of the four core types (custom types are not included). */
  corePending: number;
  /** All approved days of the year. */
  totalTaken: number;
  custom: boolean;
}

export function employeeBalance(
  settings: Settings,
  types: readonly LeaveType[],
  sums: TypeSums,
  allowances: unknown,
  custom: boolean,
): EmployeeBalance {
  const [annualType] = coreLeaveTypes(settings);
  const annual = typeBalance(settings, annualType as LeaveType, sums, allowances);
  const annualPercent =
    annual.cap === null ? 0 : Math.min(100, Math.round((annual.approved / (annual.cap || 1)) * 100));
  let corePending = 0;
  for (const name of ['Annual', 'Casual', 'Sick', 'Unpaid']) corePending += exactDays(sums, name).pending;
  let totalTaken = 0;
  for (const entry of sums.values()) totalTaken += entry.approved;
  return {
    types: types.map((type) => typeBalance(settings, type, sums, allowances)),
    annual,
    annualPercent,
    corePending,
    totalTaken,
    custom,
  };
}

/** Annual days left under the organization allowance (never individual entitlements). */
export function organizationAnnualLeft(settings: Settings, sums: TypeSums): { used: number; allowance: number | null; left: number | null } {
  const allowance = enforcedAllowance(settings, 'Annual');
  const used = exactDays(sums, 'Annual').approved;
  return { used, allowance, left: allowance === null ? null : Math.max(0, allowance - used) };
}
