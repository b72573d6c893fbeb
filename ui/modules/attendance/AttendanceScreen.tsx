import { CalendarDays, ClipboardList, Download, Plus, ScanLine, Settings2 } from 'lucide-react';
import { lazy, Suspense, useCallback, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { PageHeading } from '../../core/components/PageHeading';
import { organizationToday } from '../../core/dates';
import { exportReport } from '../../core/exportReport';
import { hasPermission } from '../../core/permissions';
import { openKiosk } from '../../core/shell/kioskLaunch';
import type { AttendanceRecord } from '../../core/snapshot';
import { useWorkspaceStore } from '../../core/workspaceStore';
import { CalendarView } from './calendar/CalendarView';
import { monthOf } from './calendar/monthGrid';
import type { AuditPhotoRecord } from './photos/photoStore';
import { PhotoDialog } from './photos/PhotoDialog';
import { RecordDialog } from './record/RecordDialog';
import { RegisterView } from './register/RegisterView';
import { useFollowPunches } from './useFollowPunches';
import './common.css';
import './attendance.css';

const KioskSettingsDialog = lazy(() =>
  import('../kiosk/settings/KioskSettingsDialog').then((module) => ({ default: module.KioskSettingsDialog })),
);

type View = 'register' | 'calendar';
type Dialog =
  | { kind: 'record'; record?: AttendanceRecord }
  | { kind: 'photo'; photo: AuditPhotoRecord }
  | { kind: 'kiosk' }
  | null;

export function AttendanceScreen() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const data = useWorkspaceStore((state) => state.data);
  const [view, setView] = useState<View>('register');
  const [date, setDate] = useState(() => organizationToday(data));
  const [month, setMonth] = useState(() => monthOf(organizationToday(data)));
  const [department, setDepartment] = useState('');
  const [dialog, setDialog] = useState<Dialog>(null);
  const [exporting, setExporting] = useState(false);
  const onPhoto = useCallback((_record: AttendanceRecord, photo: AuditPhotoRecord) => setDialog({ kind: 'photo', photo }), []);
  const onAdjust = useCallback((record: AttendanceRecord) => setDialog({ kind: 'record', record }), []);
  useFollowPunches();
  if (!data) return null;

  const role = data.user.role;
  const canWrite = hasPermission(role, 'attendance.write');
  const exportDay = async () => {
    setExporting(true);
    await exportReport('attendance', department ? { date, department } : { date });
    setExporting(false);
  };
  const selectDate = (next: string) => {
    setDate(next);
    setMonth(monthOf(next));
  };

  return (
    <div className="attendance-screen" data-screen="attendance">
      <PageHeading
        eyebrow="MAKE EVERY WORKDAY COUNT"
        title={t('Attendance')}
        description={`A clear picture of your team's time. Displayed in ${data.settings.timezone}.`}
        actions={
          <>
            <div className="view-switch" role="group" aria-label="Attendance view">
              <button type="button" title="Daily attendance register" aria-pressed={view === 'register'} onClick={() => setView('register')}>
                <ClipboardList size={15} aria-hidden="true" />
                Register
              </button>
              <button
                type="button"
                title="Monthly team availability & attendance calendar"
                aria-pressed={view === 'calendar'}
                onClick={() => setView('calendar')}
              >
                <CalendarDays size={15} aria-hidden="true" />
                Team Calendar
              </button>
            </div>
            <button
              type="button"
              className="button ghost"
              title="Launch Reception & Entrance Punch Kiosk"
              onClick={() => openKiosk(() => navigate('/kiosk'))}
            >
              <ScanLine size={16} aria-hidden="true" />
              Launch Kiosk
            </button>
            <button
              type="button"
              className="icon-button bordered"
              aria-label="Kiosk Terminal & Window Settings"
              title="Kiosk Terminal & Window Settings"
              onClick={() => setDialog({ kind: 'kiosk' })}
            >
              <Settings2 size={17} aria-hidden="true" />
            </button>
            {hasPermission(role, 'export') && (
              <button type="button" className="button ghost" disabled={exporting} onClick={() => void exportDay()}>
                <Download size={16} aria-hidden="true" />
                Export day
              </button>
            )}
            {canWrite && (
              <button type="button" className="button primary" onClick={() => setDialog({ kind: 'record' })}>
                <Plus size={16} aria-hidden="true" />
                Record attendance
              </button>
            )}
          </>
        }
      />
      {view === 'register' ? (
        <RegisterView
          data={data}
          date={date}
          department={department}
          onDate={selectDate}
          onDepartment={setDepartment}
          onPhoto={onPhoto}
          onAdjust={canWrite ? onAdjust : undefined}
        />
      ) : (
        <CalendarView
          data={data}
          month={month}
          selected={date}
          onMonth={setMonth}
          onSelect={setDate}
          onViewRegister={() => setView('register')}
        />
      )}
      {dialog?.kind === 'record' && <RecordDialog data={data} record={dialog.record} date={date} onClose={() => setDialog(null)} />}
      {dialog?.kind === 'photo' && <PhotoDialog photo={dialog.photo} timeZone={data.settings.timezone} onClose={() => setDialog(null)} />}
      {dialog?.kind === 'kiosk' && (
        <Suspense fallback={null}>
          <KioskSettingsDialog data={data} onClose={() => setDialog(null)} />
        </Suspense>
      )}
    </div>
  );
}
