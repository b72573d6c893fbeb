/*
 * Leave types as every time-off screen sees them, and the yearly allowance the service enforces
 * when a request is approved. The screens show balances against that allowance (never above it):
 * an individual entitlement can lower what a person sees as available, but only the service's
 * rule decides an approval.
 */
import { isRecord } from '../../core/storage';
import type { Settings } from '../../core/snapshot';

export type LeaveColor = 'violet' | 'blue' | 'rose' | 'amber' | 'emerald' | 'cyan';

export interface LeaveType {
  id: string;
  name: string;
  /** Yearly allowance in days; 0 means uncapped. */
  days: number;
  paid: boolean;
  color: LeaveColor;
}

export const coreLeaveTypeNames = ['Annual', 'Casual', 'Sick', 'Unpaid'] as const;

const colors: readonly LeaveColor[] = ['violet', 'blue', 'rose', 'amber', 'emerald', 'cyan'];

function settingDays(settings: Settings, field: string, fallback: number): number {
  const value = settings[field];
  return typeof value === 'number' && Number.isInteger(value) && value >= 0 ? value : fallback;
}

/** The four core types with the organization's allowances. */
export function coreLeaveTypes(settings: Settings): LeaveType[] {
  return [
    { id: 'Annual', name: 'Annual', days: settingDays(settings, 'leaveDays', 21), paid: true, color: 'violet' },
    { id: 'Casual', name: 'Casual', days: settingDays(settings, 'casualLeaveDays', 7), paid: true, color: 'blue' },
    { id: 'Sick', name: 'Sick', days: settingDays(settings, 'sickLeaveDays', 14), paid: true, color: 'rose' },
    { id: 'Unpaid', name: 'Unpaid', days: 0, paid: false, color: 'amber' },
  ];
}

/** A stored leave-type element read defensively; null when it has no usable name. */
function readLeaveType(value: unknown): LeaveType | null {
  if (!isRecord(value) || typeof value.name !== 'string' || value.name.trim() === '') return null;
  const days = Number(value.days);
  const color = colors.find((item) => item === value.color) ?? 'violet';
  return {
    id: typeof value.id === 'string' && value.id !== '' ? value.id : value.name,
    name: value.name,
    days: Number.isFinite(days) ? Math.max(0, Math.round(days)) : 0,
    paid: value.paid !== false,
    color,
  };
}

/** The settings' leave types when there is at least one, else the four core types. */
export function effectiveLeaveTypes(settings: Settings): LeaveType[] {
  const stored = Array.isArray(settings.leaveTypes) ? (settings.leaveTypes as unknown[]) : [];
  const types = stored.map(readLeaveType).filter((type): type is LeaveType => type !== null);
  return types.length > 0 ? types : coreLeaveTypes(settings);
}

/**
 * The allowance the service enforces for `type` at approval, or null when it enforces none
 * (the type Unpaid, or an allowance below 1). Mirrors the service: the first `leaveTypes` entry
 * named (or with the id) `type` decides when its days are a whole number; otherwise Annual,
 * Casual and Sick take the organization fields and any other type 365.
 */
export function enforcedAllowance(settings: Settings, type: string): number | null {
  if (type === 'Unpaid') return null;
  let allowance: number | undefined;
  if (Array.isArray(settings.leaveTypes)) {
    const entry = (settings.leaveTypes as unknown[]).find(
      (item) => isRecord(item) && (item.name === type || item.id === type),
    );
    if (isRecord(entry) && typeof entry.days === 'number' && Number.isInteger(entry.days)) allowance = entry.days;
  }
  if (allowance === undefined) {
    if (type === 'Annual') allowance = settingDays(settings, 'leaveDays', 21);
    else if (type === 'Casual') allowance = settingDays(settings, 'casualLeaveDays', 7);
    else if (type === 'Sick') allowance = settingDays(settings, 'sickLeaveDays', 14);
    else allowance = 365;
  }
  return allowance >= 1 ? allowance : null;
}

/** True when a request of `type` counts for the leave type (by name or id). */
export function countsFor(type: LeaveType, requestType: string): boolean {
  return requestType === type.name || requestType === type.id;
}

/** Colour of a type in the entitlements dialog, from words in its name. */
export function colorByName(name: string): LeaveColor {
  const lower = name.toLowerCase();
  if (lower.includes('annual') || lower.includes('vacation')) return 'violet';
  if (lower.includes('casual') || lower.includes('personal')) return 'amber';
  if (lower.includes('sick') || lower.includes('medical')) return 'rose';
  return 'blue';
}

/** The organization's working weekdays (0 = Sunday). */
export function workdaysOf(settings: Settings): number[] {
  const value: unknown = settings.workdays;
  return Array.isArray(value) ? value.filter((day): day is number => Number.isInteger(day)) : [];
}
