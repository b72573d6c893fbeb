import {
  Banknote, BarChart3, CalendarClock, CalendarDays, Clock, KeyRound, Laptop, LayoutDashboard, LogOut, type LucideIcon,
  Receipt, ScanLine, ScrollText, Settings, Users,
} from 'lucide-react';
import type { MouseEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { NavLink, useNavigate } from 'react-router';
import { Logo } from '../components/Logo';
import type { Snapshot } from '../snapshot';
import { dragArea } from '../window/dragArea';
import { openKiosk } from './kioskLaunch';
import { type NavItem, visibleNavItems } from './navigation';
import { useShellStore } from './shellStore';

const icons: Readonly<Record<string, LucideIcon>> = {
  '/': LayoutDashboard,
  '/employees': Users,
  '/attendance': Clock,
  '/kiosk': ScanLine,
  '/leave': CalendarDays,
  '/schedules': CalendarClock,
  '/payroll': Banknote,
  '/expenses': Receipt,
  '/assets': Laptop,
  '/reports': BarChart3,
  '/settings': Settings,
  '/audit': ScrollText,
};

export interface SidebarProps {
  data: Snapshot;
  onSignOut(): void;
}

export function Sidebar({ data, onSignOut }: SidebarProps) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const items = visibleNavItems(data.user.role);
  const pending = data.leaves.filter((leave) => leave.status === 'Pending').length;
  const company = data.settings.company;
  const logo = data.settings.companyLogo;

  const onItem = (item: NavItem) => (event: MouseEvent) => {
    if (item.path !== '/kiosk') return;
    event.preventDefault();
    openKiosk(() => navigate('/kiosk'));
  };

  // A group the role has no item of is left out, label and all.
  const group = (name: NavItem['group']) => {
    const members = items.filter((item) => item.group === name);
    if (members.length === 0) return null;
    return (
      <nav className="nav-group" aria-label={t(name)}>
        <p className="nav-label">{t(name)}</p>
        {members.map((item) => {
          const Icon = icons[item.path] ?? LayoutDashboard;
          return (
            <NavLink
              key={item.path}
              to={item.path}
              end
              className="nav-item"
              data-tour={item.tour}
              onClick={onItem(item)}
            >
              <Icon size={17} aria-hidden="true" />
              <span>{t(item.label)}</span>
              {item.path === '/leave' && pending > 0 && <span className="nav-badge">{pending}</span>}
            </NavLink>
          );
        })}
      </nav>
    );
  };

  return (
    <aside className="sidebar">
      <div className="sidebar-header" {...dragArea()}>
        <button type="button" className="brand" onClick={() => navigate('/')}>
          <Logo size={32} />
          <span className="wordmark">
            <span className="wordmark-light">Nuvelo</span>
            <span className="wordmark-dark">Nuvelo</span>
            <small>HUMAN RESOURCE</small>
          </span>
        </button>
      </div>
      <button type="button" className="company-button" data-tour="tour-company" onClick={() => navigate('/settings')}>
        {logo ? (
          <img className="company-logo" src={logo} alt="" />
        ) : (
          <span className="company-initial">{company.charAt(0).toUpperCase()}</span>
        )}
        <span className="company-text">
          <strong>{company}</strong>
          <small>{t('Offline organization')}</small>
        </span>
      </button>
      <div className="nav-scroll">
        {group('Workspace')}
        {group('Organization')}
      </div>
      <div className="profile">
        <span className="profile-initial">{data.user.name.charAt(0).toUpperCase()}</span>
        <span className="profile-text">
          <strong>{data.user.name}</strong>
          <small>{data.user.role === 'Administrator' ? t('Workspace owner') : data.user.role}</small>
        </span>
        <button
          type="button"
          className="icon-button"
          aria-label="Reset My Password"
          title="Reset My Password"
          onClick={() => useShellStore.getState().set({ passwordOpen: true })}
        >
          <KeyRound size={16} aria-hidden="true" />
        </button>
        <button type="button" className="icon-button" aria-label={t('Sign out')} title={t('Sign out')} onClick={onSignOut}>
          <LogOut size={16} aria-hidden="true" />
        </button>
      </div>
    </aside>
  );
}
