/*
 * The working lists the settings screen edits in the leave-type and holiday tabs, as they start
 * when the screen opens: the stored lists when they hold anything, else the four core leave
 * types and the built-in holiday calendar.
 */
import type { Settings } from '../../core/snapshot';
import { builtInHolidays, type Holiday, storedHolidays } from './holidays';
import { effectiveLeaveTypes, type LeaveType } from './leaveTypes';

export function initialLeaveTypes(settings: Settings): LeaveType[] {
  return effectiveLeaveTypes(settings);
}

export function initialHolidays(settings: Settings): Holiday[] {
  const stored = storedHolidays(settings);
  return stored.length > 0 ? stored : builtInHolidays.map((holiday) => ({ ...holiday }));
}
