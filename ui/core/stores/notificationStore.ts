import { create } from 'zustand';
import { readJson, removeKey, writeText } from '../storage';

export interface SystemNotification {
  id: string;
  timestamp: string;
  title: string;
  message: string;
  type?: string;
  actor?: string;
  refNumber?: string;
}

export type NotificationFields = Omit<SystemNotification, 'id' | 'timestamp'>;

const key = 'nuvelo_system_notifications';
export const maxNotifications = 30;

function load(): SystemNotification[] {
  const value = readJson(key);
  return Array.isArray(value) ? (value as SystemNotification[]) : [];
}

function randomSuffix(): string {
  let suffix = '';
  for (let i = 0; i < 4; i += 1) suffix += Math.floor(Math.random() * 36).toString(36);
  return suffix;
}

function showDesktopNotification(title: string, body: string): void {
  if (typeof Notification === 'undefined') return;
  try {
    if (Notification.permission === 'granted') {
      new Notification(title, { body });
    } else if (Notification.permission !== 'denied') {
      void Notification.requestPermission().catch(() => undefined);
    }
  } catch {
    // Desktop notifications are a courtesy; the list keeps the record.
  }
}

export interface NotificationState {
  notifications: SystemNotification[];
  addNotification(fields: NotificationFields): void;
  clearNotifications(): void;
  removeNotification(id: string): void;
}

export const useNotificationStore = create<NotificationState>()((set, get) => ({
  notifications: load(),
  addNotification: (fields) => {
    const now = new Date();
    const record: SystemNotification = {
      ...fields,
      id: `notif-${now.getTime()}-${randomSuffix()}`,
      timestamp: now.toISOString(),
    };
    const notifications = [record, ...get().notifications].slice(0, maxNotifications);
    set({ notifications });
    writeText(key, JSON.stringify(notifications));
    showDesktopNotification(fields.title, fields.message);
  },
  clearNotifications: () => {
    removeKey(key);
    set({ notifications: [] });
  },
  removeNotification: (id) => {
    const notifications = get().notifications.filter((item) => item.id !== id);
    set({ notifications });
    writeText(key, JSON.stringify(notifications));
  },
}));

export const notificationStore = useNotificationStore;
