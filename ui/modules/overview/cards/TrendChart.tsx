import { memo } from 'react';
import { Area, AreaChart, CartesianGrid, Tooltip, XAxis, YAxis } from 'recharts';
import { formatCalendarDate } from '../../../core/dates';
import type { TrendPoint } from '../workforceFigures';

const presentColour = '#3b82f6';
const lateColour = '#06b6d4';
const margin = { top: 12, right: 12, left: -20, bottom: 0 };
const tooltipDate = { weekday: 'short', month: 'short', day: 'numeric', year: 'numeric' } as const;

function weekdayOf(points: readonly TrendPoint[]) {
  const labels = new Map(points.map((point) => [point.date, point.label]));
  return (date: string) => labels.get(date) ?? date;
}

/** The attendance trend; the x axis is keyed by date (weekdays repeat over 14 days). */
export const TrendChart = memo(function TrendChart({ points }: { points: readonly TrendPoint[] }) {
  return (
    <AreaChart
      className="ov-chart"
      responsive
      style={{ width: '100%', height: 220 }}
      data={points as TrendPoint[]}
      margin={margin}
    >
      <defs>
        <linearGradient id="ov-present-fill" x1="0" y1="0" x2="0" y2="1">
          <stop offset="0%" stopColor={presentColour} stopOpacity={0.35} />
          <stop offset="100%" stopColor={presentColour} stopOpacity={0.02} />
        </linearGradient>
        <linearGradient id="ov-late-fill" x1="0" y1="0" x2="0" y2="1">
          <stop offset="0%" stopColor={lateColour} stopOpacity={0.25} />
          <stop offset="100%" stopColor={lateColour} stopOpacity={0} />
        </linearGradient>
      </defs>
      <CartesianGrid strokeDasharray="3 5" vertical={false} className="ov-grid-lines" />
      <XAxis dataKey="date" tickFormatter={weekdayOf(points)} interval={0} tickLine={false} axisLine={false} />
      <YAxis allowDecimals={false} tickLine={false} axisLine={false} />
      <Tooltip
        labelFormatter={(date) => formatCalendarDate(String(date), tooltipDate, 'en')}
        itemSorter={(item) => (item.name === 'Present' ? 0 : 1)}
        wrapperClassName="ov-tooltip"
      />
      <Area
        type="monotone"
        dataKey="present"
        name="Present"
        stroke={presentColour}
        strokeWidth={3}
        fill="url(#ov-present-fill)"
        isAnimationActive={false}
      />
      <Area
        type="monotone"
        dataKey="late"
        name="Late"
        stroke={lateColour}
        strokeWidth={2}
        fill="url(#ov-late-fill)"
        isAnimationActive={false}
      />
    </AreaChart>
  );
});
