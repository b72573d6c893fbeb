/*
 * Individual leave entitlements, kept in the employee's extended profile as a map from a leave
 * type's name and id to days. Type names are free text ("__proto__" and "constructor" are valid
 * names), so maps are built without a prototype and read through own properties only, and only
 * finite numbers count as entitlements.
 */
import { isRecord } from '../../core/storage';
import type { LeaveType } from './leaveTypes';

export type AllowanceMap = Record<string, number>;

/** The own, finite number stored under `key`, or undefined. */
function ownNumber(map: unknown, key: string): number | undefined {
  if (!isRecord(map) || !Object.hasOwn(map, key)) return undefined;
  const value = map[key];
  return typeof value === 'number' && Number.isFinite(value) ? value : undefined;
}

/** The entitlement for `type` in a stored map (under its name first, then its id), or undefined. */
export function entitlementFor(map: unknown, type: LeaveType): number | undefined {
  return ownNumber(map, type.name) ?? ownNumber(map, type.id);
}

/** An employee has a custom policy when the stored map holds at least one key. */
export function hasCustomPolicy(map: unknown): boolean {
  return isRecord(map) && Object.keys(map).length > 0;
}

/** A whole number of days 0–365 from what was typed; anything unreadable is 0. */
export function clampDays(value: unknown): number {
  const days = Math.round(Number(value));
  if (!Number.isFinite(days)) return 0;
  return Math.min(365, Math.max(0, days));
}

/** The map to store for the customised rows: each value under the type's name and its id. */
export function buildAllowanceMap(rows: readonly { type: LeaveType; value: number }[]): AllowanceMap {
  const map = Object.create(null) as AllowanceMap;
  for (const { type, value } of rows) {
    map[type.name] = value;
    map[type.id] = value;
  }
  return map;
}
