// The logo PNG is also the window icon, so it lives in public/ and is served beside the page.
export const logoUrl = `${import.meta.env.BASE_URL}logo.png`;

export interface LogoProps {
  size?: number;
  className?: string;
}

export function Logo({ size = 36, className }: LogoProps) {
  return <img className={className ?? 'logo'} src={logoUrl} width={size} height={size} alt="" draggable={false} />;
}
