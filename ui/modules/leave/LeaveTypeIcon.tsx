import { CalendarDays, Coffee, type LucideIcon, Thermometer, TreePalm, Wallet } from 'lucide-react';

const icons: Readonly<Record<string, LucideIcon>> = {
  Annual: TreePalm,
  Casual: Coffee,
  Sick: Thermometer,
  Unpaid: Wallet,
};

/** The icon of a leave type: one for each core type, a calendar for any other. */
export function LeaveTypeIcon({ name, size = 16 }: { name: string; size?: number }) {
  const Icon = Object.hasOwn(icons, name) ? (icons[name] ?? CalendarDays) : CalendarDays;
  return <Icon size={size} aria-hidden="true" />;
}
