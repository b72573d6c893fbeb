import { ArrowRight, Radio } from 'lucide-react';
import { Suspense, useMemo, useState } from 'react';
import { useNavigate } from 'react-router';
import { FilterPills } from '../../../core/components/FilterPills';
import { preloadable } from '../../../core/preloadable';
import { type TrendPeriod, type TrendPoint, trendWindow } from '../workforceFigures';

// The chart library is large: it loads beside the figures instead of holding them back, from
// the moment the overview's own chunk is loaded (a sign-in or resume loads that one early).
const trendChart = preloadable<{ points: readonly TrendPoint[] }>(() => import('./TrendChart').then((module) => ({ default: module.TrendChart })));
trendChart.preload().catch(() => undefined);
const TrendChart = trendChart.Component;

const periods = [
  { value: '7', label: 'This week' },
  { value: '14', label: 'Last 14 days' },
] as const;

export function TrendCard({ fortnight }: { fortnight: readonly TrendPoint[] }) {
  const navigate = useNavigate();
  const [period, setPeriod] = useState<TrendPeriod>(7);
  const points = useMemo(() => trendWindow(fortnight, period), [fortnight, period]);
  const total = points.reduce((sum, point) => sum + point.present, 0);
  const first = points[0]?.label ?? '';
  const last = points.at(-1)?.label ?? '';

  return (
    <section className="ov-card ov-trend" aria-labelledby="ov-trend-title">
      <header className="ov-card-head">
        <div>
          <p className="eyebrow">ATTENDANCE TRENDS</p>
          <h2 id="ov-trend-title">Workforce presence</h2>
          <p className="ov-muted" data-testid="trend-line">
            {first} – {last} · {total} total shifts recorded
          </p>
        </div>
        <FilterPills
          label="Attendance chart period"
          pills={periods}
          value={String(period) as `${TrendPeriod}`}
          onChange={(value) => setPeriod(Number(value) as TrendPeriod)}
        />
      </header>
      <ul className="ov-legend">
        <li>
          <span className="ov-swatch present" aria-hidden="true" />
          Present on duty
        </li>
        <li>
          <span className="ov-swatch late" aria-hidden="true" />
          Late arrivals
        </li>
        <li className="ov-legend-total">{total} recorded shifts</li>
      </ul>
      <Suspense fallback={<div className="ov-chart-placeholder" aria-busy="true" />}>
        <TrendChart points={points} />
      </Suspense>
      <footer className="ov-card-foot">
        <span className="ov-live">
          <Radio size={14} aria-hidden="true" />
          Live attendance updates
        </span>
        <button type="button" className="link-button" onClick={() => navigate('/attendance')}>
          View attendance register <ArrowRight size={14} aria-hidden="true" />
        </button>
      </footer>
    </section>
  );
}
