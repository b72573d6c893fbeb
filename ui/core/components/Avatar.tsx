import { useState } from 'react';
import { useProfileStore } from '../stores/profileStore';

export type AvatarSize = 'small' | 'normal' | 'large' | 'xlarge';

const tones = ['lavender', 'peach', 'mint', 'blue', 'pink'] as const;

export function initials(name: string): string {
  return name
    .split(' ')
    .filter((word) => word.length > 0)
    .slice(0, 2)
    .map((word) => word[0])
    .join('')
    .toUpperCase();
}

export function avatarTone(name: string): (typeof tones)[number] {
  let sum = 0;
  for (let i = 0; i < name.length; i += 1) sum += name.charCodeAt(i);
  return tones[sum % tones.length] ?? 'lavender';
}

export interface AvatarProps {
  name: string;
  employeeId?: string;
  size?: AvatarSize;
}

export function Avatar({ name, employeeId, size = 'normal' }: AvatarProps) {
  const photo = useProfileStore((state) => (employeeId ? state.profiles[employeeId]?.avatarUrl : undefined));
  const [failed, setFailed] = useState<string | null>(null);
  const className = `avatar avatar-${size}`;
  if (photo && failed !== photo) {
    return <img className={className} src={photo} alt={name} onError={() => setFailed(photo)} />;
  }
  return (
    <span className={`${className} tone-${avatarTone(name)}`} aria-label={name} role="img">
      {initials(name)}
    </span>
  );
}
