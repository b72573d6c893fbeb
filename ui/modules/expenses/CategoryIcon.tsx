import { Coffee, GraduationCap, Heart, type LucideIcon, Monitor, Plane, Sparkles } from 'lucide-react';

const icons: Readonly<Record<string, LucideIcon>> = {
  Meals: Coffee,
  Travel: Plane,
  Equipment: Monitor,
  Education: GraduationCap,
  Software: Sparkles,
  Wellness: Heart,
};

/** The icon of an expense category; any other value gets the generic one. */
export function CategoryIcon({ category }: { category: string }) {
  const Icon = (Object.hasOwn(icons, category) ? icons[category] : undefined) ?? Sparkles;
  return <Icon size={15} aria-hidden="true" />;
}
