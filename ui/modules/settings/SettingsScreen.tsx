import {
  BookOpen, Building2, CalendarDays, CalendarHeart, ChevronRight, Clock, Compass, DatabaseBackup, FileSignature, IdCard,
  Keyboard, Languages, type LucideIcon, Lock, RefreshCw, ScanLine, ShieldCheck, Wallet,
} from 'lucide-react';
import { type ComponentType, lazy, Suspense } from 'react';
import { useTranslation } from 'react-i18next';
import { useLocation, useNavigate } from 'react-router';
import { EmptyState } from '../../core/components/EmptyState';
import { PageHeading } from '../../core/components/PageHeading';
import { hasPermission } from '../../core/permissions';
import { useWorkspaceStore } from '../../core/workspaceStore';
import { BackupsTab } from './backups/BackupsTab';
import { CompanyProfileTab } from './general/CompanyProfileTab';
import { LanguageTab } from './general/LanguageTab';
import { LettersTab } from './general/LettersTab';
import { OnboardingTab } from './general/OnboardingTab';
import { ShortcutsTab } from './general/ShortcutsTab';
import { WorkingHoursTab } from './general/WorkingHoursTab';
import { KioskTab } from './kiosk/KioskTab';
import { SettingsTabProvider } from './settingsTab';
import { isHelpTab, resolveTab, type SettingsTabId, settingsTabs } from './tabs';
import { UpdatesTab } from './updates/UpdatesTab';
import { UsersTab } from './users/UsersTab';
import './settings.css';

// Tabs of other areas load with their own code when first opened.
const PayrollRulesTab = lazy(() => import('../payroll/PayrollRulesTab').then((m) => ({ default: m.PayrollRulesTab })));
const LeaveTypesTab = lazy(() => import('../leave/LeaveTypesTab').then((m) => ({ default: m.LeaveTypesTab })));
const HolidaysTab = lazy(() => import('../leave/HolidaysTab').then((m) => ({ default: m.HolidaysTab })));
const GettingStartedTab = lazy(() => import('../help/GettingStartedTab').then((m) => ({ default: m.GettingStartedTab })));
const UserGuideTab = lazy(() => import('../help/UserGuideTab').then((m) => ({ default: m.UserGuideTab })));

const tabBodies: Readonly<Record<SettingsTabId, ComponentType>> = {
  general: CompanyProfileTab,
  attendance: WorkingHoursTab,
  leaves: LeaveTypesTab,
  language: LanguageTab,
  shortcuts: ShortcutsTab,
  documents: LettersTab,
  users: UsersTab,
  data: BackupsTab,
  payroll: PayrollRulesTab,
  holidays: HolidaysTab,
  onboarding: OnboardingTab,
  kiosk: KioskTab,
  updates: UpdatesTab,
  'getting-started': GettingStartedTab,
  'user-guide': UserGuideTab,
};

const tabIcons: Readonly<Record<SettingsTabId, LucideIcon>> = {
  general: Building2,
  attendance: Clock,
  leaves: CalendarDays,
  language: Languages,
  shortcuts: Keyboard,
  documents: FileSignature,
  users: ShieldCheck,
  data: DatabaseBackup,
  payroll: Wallet,
  holidays: CalendarHeart,
  onboarding: IdCard,
  kiosk: ScanLine,
  updates: RefreshCw,
  'getting-started': Compass,
  'user-guide': BookOpen,
};

/** The settings screen (`/settings`, `/getting-started`, `/user-guide`): Administrators only. */
export function SettingsScreen() {
  const { t } = useTranslation();
  const data = useWorkspaceStore((state) => state.data);
  const backupView = useWorkspaceStore((state) => state.backupView);
  const { pathname, search } = useLocation();
  const navigate = useNavigate();
  if (!data) return null;
  if (!hasPermission(data.user.role, 'settings.write')) {
    return (
      <div className="settings-screen" data-screen="settings">
        <EmptyState
          icon={Lock}
          title="Organization settings are restricted"
          text="Ask your administrator to update workspace preferences."
        />
      </div>
    );
  }
  const tab = resolveTab(pathname, search);
  const Body = tabBodies[tab];

  const choose = (id: SettingsTabId) => {
    void navigate({ pathname: '/settings', search: `?tab=${id}` }, { replace: true });
    document.querySelector('.shell-content')?.scrollTo({ top: 0, behavior: 'instant' });
    window.scrollTo({ top: 0, behavior: 'instant' });
  };

  return (
    <div className="settings-screen" data-screen="settings">
      {!isHelpTab(tab) && (
        <PageHeading
          eyebrow={t('MAKE THIS SPACE YOURS')}
          title={t('Settings & customization')}
          description={t('Your organization. Your preferences. Your way of working.')}
        />
      )}
      <SettingsTabProvider data={data}>
        <div className="settings-layout">
          <nav className="settings-nav" aria-label="Settings sections">
            {settingsTabs.map((entry, index) => {
              const Icon = tabIcons[entry.id];
              const section = entry.section !== settingsTabs[index - 1]?.section ? entry.section : null;
              return (
                <div key={entry.id}>
                  {section && <p className="settings-nav-section">{section}</p>}
                  <button
                    type="button"
                    className="settings-nav-item"
                    aria-current={entry.id === tab ? 'page' : undefined}
                    onClick={() => choose(entry.id)}
                  >
                    <Icon size={16} aria-hidden="true" />
                    <span>{t(entry.label)}</span>
                    <ChevronRight size={14} aria-hidden="true" className="settings-nav-arrow" />
                  </button>
                </div>
              );
            })}
          </nav>
          <div className="settings-pane">
            <Suspense fallback={<div className="screen-loading" aria-busy="true" />}>
              {/* A JSON backup's view (or the return from it) redraws the forms from the shown settings. */}
              <Body key={`${tab}-${backupView}`} />
            </Suspense>
          </div>
        </div>
      </SettingsTabProvider>
    </div>
  );
}
