import { useNavigate } from 'react-router';
import { plural, type WorkforceFigures } from '../workforceFigures';

export function TimeOffCard({ figures }: { figures: WorkforceFigures }) {
  const navigate = useNavigate();
  const { onDuty, onLeave, notYetIn, staff, rate } = figures;
  const count = figures.pending.length;
  return (
    <section className="ov-card ov-timeoff" aria-labelledby="ov-timeoff-title">
      <p className="eyebrow">✦ TIME-OFF REVIEW</p>
      <h2 id="ov-timeoff-title">{count > 0 ? 'Pending requests' : 'All requests reviewed'}</h2>
      <p className="ov-muted">
        {count > 0 ? `${plural(count, 'time-off request')} waiting for review.` : 'All employee leave requests are up to date.'}
      </p>
      <button type="button" className="button primary small" onClick={() => navigate('/leave')}>
        {count > 0 ? 'Review requests' : 'View leave register'}
      </button>
      <dl className="ov-mini-figures">
        <div>
          <dt>On duty:</dt>
          <dd>{onDuty}</dd>
        </div>
        <div>
          <dt>On leave:</dt>
          <dd>{onLeave}</dd>
        </div>
        <div>
          <dt>Staff:</dt>
          <dd>{staff.length}</dd>
        </div>
      </dl>
      <div className="ov-rate">
        <div className="ov-rate-head">
          <span>Today's attendance rate</span>
          <strong data-testid="attendance-rate">{rate}%</strong>
        </div>
        <div className="ov-bar" aria-hidden="true">
          <span style={{ width: `${Math.min(100, rate)}%` }} />
        </div>
        <div className="ov-rate-parts">
          <span>{onDuty} present</span>
          <span>{onLeave} on leave</span>
          <span>{notYetIn} pending</span>
        </div>
      </div>
    </section>
  );
}
