import { useTranslation } from 'react-i18next';
import { defaultZoom, maxZoom, minZoom, useTextZoomStore } from '../localization/textZoomStore';

export function TextSizeControls() {
  const { t } = useTranslation();
  const { zoom, increaseZoom, decreaseZoom, resetZoom } = useTextZoomStore();
  return (
    <div className="text-size-controls" dir="ltr">
      <button
        type="button"
        className="button ghost"
        title="Make text and controls smaller (A-)"
        aria-label="Decrease text and control size"
        disabled={zoom <= minZoom}
        onClick={decreaseZoom}
      >
        A-
      </button>
      <output className="zoom-value">{zoom}%</output>
      <button
        type="button"
        className="button ghost"
        title="Make text and controls larger (A+)"
        aria-label="Increase text and control size"
        disabled={zoom >= maxZoom}
        onClick={increaseZoom}
      >
        A+
      </button>
      <button
        type="button"
        className="button ghost"
        title="Reset to default 100%"
        disabled={zoom === defaultZoom}
        onClick={resetZoom}
      >
        {t('Reset')}
      </button>
    </div>
  );
}
