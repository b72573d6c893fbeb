import { useTranslation } from 'react-i18next';
import { formatCalendarDate } from '../../../core/dates';
import { WorkplaceClock } from '../clock/WorkplaceClock';
import { plural, type WorkforceFigures } from '../workforceFigures';

export interface DailyBannerProps {
  today: string;
  figures: WorkforceFigures;
  timeZone: string | undefined;
  workdays: readonly number[];
}

const longDate = { weekday: 'long', month: 'long', day: 'numeric' } as const;

/** Today's date in the interface language, who is in, and the workplace clock. */
export function DailyBanner({ today, figures, timeZone, workdays }: DailyBannerProps) {
  const { t, i18n } = useTranslation();
  const { onDuty, onLeave, notYetIn, staff } = figures;
  const line =
    notYetIn === 0 && onDuty === 0
      ? 'No team members logged in yet today.'
      : `${plural(onDuty, 'team member')} on duty · ${onLeave} on approved leave · ${staff.length} active in directory.`;
  return (
    <section className="ov-banner" aria-label={t('DAILY WORKSPACE')}>
      <div className="ov-banner-text">
        <span className="ov-tag">{t('DAILY WORKSPACE')}</span>
        <h2 data-testid="banner-date">{formatCalendarDate(today, longDate, i18n.language)}</h2>
        <p data-testid="banner-line">{line}</p>
      </div>
      <WorkplaceClock timeZone={timeZone} workdays={workdays} />
    </section>
  );
}
