import { House, RotateCcw } from 'lucide-react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';

export interface ErrorPageProps {
  title?: string;
  description?: string;
  detail?: string;
  preview?: boolean;
  /** Replaces the default "Back to overview" (go to /). */
  onBack?(): void;
  /** Replaces the default "Try again" (reload). */
  onRetry?(): void;
}

export function ErrorPage({ title, description, detail, preview = false, onBack, onRetry }: ErrorPageProps) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const pill = detail ?? (preview ? 'Preview · Something went wrong' : 'Error · Workspace recovery');
  return (
    <section className="error-page" aria-labelledby="error-title">
      <div className="error-card">
        <p className="eyebrow">{t("LET'S GET YOU BACK ON TRACK")}</p>
        <h1 id="error-title">
          {title ? (
            t(title)
          ) : (
            <>
              {t('A small pause.')}
              <br />
              {t('A fresh start.')}
            </>
          )}
        </h1>
        <p className="error-description">
          {t(description ?? "We couldn't open this part of your workspace. Try again or return to your overview.")}
        </p>
        <p className="error-pill">{t(pill)}</p>
        <div className="error-actions">
          <button type="button" className="button primary" onClick={onBack ?? (() => navigate('/'))}>
            <House size={16} aria-hidden="true" />
            {t('Back to overview')}
          </button>
          <button type="button" className="button ghost" onClick={onRetry ?? (() => window.location.reload())}>
            <RotateCcw size={16} aria-hidden="true" />
            {t('Try again')}
          </button>
        </div>
      </div>
    </section>
  );
}
