// Small building blocks shared by the settings tabs.
import { CircleAlert, CircleCheck, type LucideIcon } from 'lucide-react';
import type { ReactNode } from 'react';
import { FormField } from '../../core/components/FormField';

export interface SectionCardProps {
  title: string;
  description?: ReactNode;
  icon?: LucideIcon;
  badge?: ReactNode;
  className?: string;
  children?: ReactNode;
}

/** A titled card of a settings tab. */
export function SectionCard({ title, description, icon: Icon, badge, className, children }: SectionCardProps) {
  return (
    <section className={className ? `settings-card ${className}` : 'settings-card'}>
      <header className="settings-card-head">
        {Icon && (
          <span className="settings-card-icon">
            <Icon size={18} aria-hidden="true" />
          </span>
        )}
        <div>
          <h2>{title}</h2>
          {description && <p>{description}</p>}
        </div>
        {badge && <div className="settings-card-badge">{badge}</div>}
      </header>
      {children}
    </section>
  );
}

/** A small heading inside a tab with its one-line description. */
export function TabHeading({ title, description, actions }: { title: string; description: string; actions?: ReactNode }) {
  return (
    <header className="settings-tab-heading">
      <div>
        <h2>{title}</h2>
        <p>{description}</p>
      </div>
      {actions}
    </header>
  );
}

export interface SwitchFieldProps {
  label: string;
  checked: boolean;
  name?: string;
  onChange(checked: boolean): void;
}

/** An on/off switch named by its label. */
export function SwitchField({ label, checked, name, onChange }: SwitchFieldProps) {
  return (
    <label className="settings-switch">
      <input type="checkbox" role="switch" name={name} checked={checked} onChange={(event) => onChange(event.target.checked)} />
      <span className="settings-switch-track" aria-hidden="true" />
      <span>{label}</span>
    </label>
  );
}

export interface Feedback {
  text: string;
  error: boolean;
}

/** The green or red result line below a form. */
export function FeedbackBox({ feedback }: { feedback: Feedback | null }) {
  if (!feedback) return null;
  const Icon = feedback.error ? CircleAlert : CircleCheck;
  return (
    <div className={feedback.error ? 'settings-feedback error' : 'settings-feedback'} role={feedback.error ? 'alert' : 'status'}>
      <Icon size={16} aria-hidden="true" />
      <span>{feedback.text}</span>
    </div>
  );
}

/** A labelled field of a settings form with an optional help line below it. */
export function Field({ label, help, children }: { label: ReactNode; help?: ReactNode; children: ReactNode }) {
  return (
    <div className="settings-field">
      <FormField label={label}>{children}</FormField>
      {help && <FieldHelp>{help}</FieldHelp>}
    </div>
  );
}

/** A short help line under a field. */
export function FieldHelp({ children }: { children: ReactNode }) {
  return <p className="settings-help">{children}</p>;
}

/** The message of a failure, or `fallback` when it has none. */
export function failureText(failure: unknown, fallback: string): string {
  return failure instanceof Error && failure.message ? failure.message : fallback;
}
