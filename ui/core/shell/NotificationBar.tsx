import { Bell, ChevronDown } from 'lucide-react';
import { useState } from 'react';
import { useNavigate } from 'react-router';
import { Avatar } from '../components/Avatar';
import type { Snapshot } from '../snapshot';
import { useNotificationStore } from '../stores/notificationStore';

function clock(timestamp: string): string {
  const date = new Date(timestamp);
  if (Number.isNaN(date.getTime())) return '';
  return `${String(date.getHours()).padStart(2, '0')}:${String(date.getMinutes()).padStart(2, '0')}`;
}

export interface NotificationBarProps {
  data: Snapshot;
}

export function NotificationBar({ data }: NotificationBarProps) {
  const navigate = useNavigate();
  const [open, setOpen] = useState(false);
  const notifications = useNotificationStore((state) => state.notifications);
  const clear = useNotificationStore((state) => state.clearNotifications);
  const pending = data.leaves.filter((leave) => leave.status === 'Pending');
  const count = pending.length + notifications.length;

  return (
    <div className="notification-bar">
      <div className="notification-head">
        <Bell size={16} aria-hidden="true" />
        <span className="notification-title">Notifications</span>
        <span className="notification-count">{count}</span>
        <button type="button" className="button ghost small" aria-expanded={open} onClick={() => setOpen((v) => !v)}>
          {count === 0 ? 'All caught up' : `${count} notifications`}
          <ChevronDown size={14} aria-hidden="true" />
        </button>
      </div>
      {open && (
        <div className="notification-panel">
          {count === 0 && <p className="caught-up">You’re all caught up.</p>}
          {pending.length > 0 && (
            <section>
              <h3>
                Needs your attention <span className="count">{pending.length}</span>
              </h3>
              <ul>
                {pending.slice(0, 4).map((leave) => (
                  <li key={leave.id}>
                    <button
                      type="button"
                      className="notification-item"
                      onClick={() => {
                        setOpen(false);
                        navigate('/leave');
                      }}
                    >
                      <Avatar name={leave.employeeName} employeeId={leave.employeeId} size="small" />
                      <span>
                        <strong>{leave.employeeName}</strong>
                        <small>
                          {leave.type} leave · {leave.days} working days
                        </small>
                      </span>
                    </button>
                  </li>
                ))}
              </ul>
            </section>
          )}
          {notifications.length > 0 && (
            <section>
              <h3>
                System Generated Documents <span className="count">{notifications.length}</span>
                <button type="button" className="link-button" title="Clear all document notifications" onClick={clear}>
                  Clear
                </button>
              </h3>
              <ul>
                {notifications.slice(0, 6).map((item) => (
                  <li key={item.id} className="notification-item">
                    <span>
                      <strong>{item.title}</strong>
                      <small>{item.message}</small>
                      {item.actor && (
                        <small className="meta">
                          {item.actor} · {clock(item.timestamp)}
                        </small>
                      )}
                    </span>
                  </li>
                ))}
              </ul>
            </section>
          )}
        </div>
      )}
    </div>
  );
}
