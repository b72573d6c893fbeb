import { FileText, LayoutList, Network, Plus, Printer, Upload, Download } from 'lucide-react';
import { lazy, Suspense, useCallback, useDeferredValue, useEffect, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useSearchParams } from 'react-router';
import { confirmAction } from '../../core/components/ConfirmDialog';
import { DataTable } from '../../core/components/DataTable';
import { FilterPills } from '../../core/components/FilterPills';
import { PageHeading } from '../../core/components/PageHeading';
import { SearchBox } from '../../core/components/SearchBox';
import { hasPermission } from '../../core/permissions';
import { useShellStore } from '../../core/shell/shellStore';
import type { Employee, Snapshot } from '../../core/snapshot';
import { useWorkspaceStore } from '../../core/workspaceStore';
import { directoryColumns } from './directory/directoryColumns';
import { directorySummary, filterDirectory, type StatusTab } from './directory/directoryView';
import { exportRoster } from './csv/exportRoster';
import { EmployeeDialogs } from './EmployeeDialogs';
import { useEmployeeDialogs } from './employeeDialogs';
import './employees.css';

const OrgChartView = lazy(() => import('./orgchart/OrgChartView').then((module) => ({ default: module.OrgChartView })));

async function archive(employee: Employee): Promise<void> {
  const yes = await confirmAction({
    title: 'Archive this employee?',
    description: 'Their attendance and employment history will be kept. You can reactivate them from the Archived tab.',
    message: `${employee.firstName} ${employee.lastName} will leave the active directory.`,
    confirmLabel: 'Archive employee',
    destructive: true,
  });
  if (!yes) return;
  const { mutate, notify } = useWorkspaceStore.getState();
  if (await mutate('archiveEmployee', { id: employee.id })) notify('Employee archived');
}

/** The search field follows the route's `search` parameter; typing drops the parameter. */
function useDirectorySearch(): [string, (value: string) => void] {
  const [params, setParams] = useSearchParams();
  const fromRoute = params.get('search');
  const [search, setSearch] = useState(fromRoute ?? '');
  useEffect(() => {
    if (fromRoute !== null) setSearch(fromRoute);
  }, [fromRoute]);
  const change = useCallback(
    (value: string) => {
      setSearch(value);
      if (fromRoute !== null) {
        setParams(
          (current) => {
            const next = new URLSearchParams(current);
            next.delete('search');
            return next;
          },
          { replace: true },
        );
      }
    },
    [fromRoute, setParams],
  );
  return [search, change];
}

function Directory({ data }: { data: Snapshot }) {
  const { t } = useTranslation();
  const role = data.user.role;
  const canWritePeople = hasPermission(role, 'people.write');
  const canExport = hasPermission(role, 'export');
  const canCustomizeLeave = canWritePeople && hasPermission(role, 'leave.write');
  const openDialog = useEmployeeDialogs((state) => state.open);
  const openNewEmployee = useShellStore((state) => state.set);
  const [view, setView] = useState<'directory' | 'chart'>('directory');
  const [tab, setTab] = useState<StatusTab>('All people');
  const [department, setDepartment] = useState('');
  const [search, setSearch] = useDirectorySearch();
  const deferredSearch = useDeferredValue(search);

  const employees = data.employees;
  const summary = directorySummary(employees);
  const shown = useMemo(
    () => filterDirectory(employees, { tab, search: deferredSearch, department }),
    [employees, tab, deferredSearch, department],
  );
  const columns = useMemo(
    () => directoryColumns({ canWritePeople, canCustomizeLeave }, { onOpen: openDialog, onArchive: (employee) => void archive(employee) }),
    [canWritePeople, canCustomizeLeave, openDialog],
  );
  const tabs = useMemo(
    () => [
      { value: 'All people' as const, label: 'All people', count: summary.current },
      { value: 'Active' as const, label: t('Active') },
      { value: 'Onboarding' as const, label: t('Onboarding') },
      { value: 'Archived' as const, label: t('Archived') },
    ],
    [summary, t],
  );

  return (
    <div className="employees-screen" data-screen="employees">
      <PageHeading
        eyebrow="THE PEOPLE BEHIND THE WORK"
        title={t('Employees')}
        description="A home for every person on your team."
        actions={
          <>
            <div className="filter-pills view-switch" role="group" aria-label="View">
              <button type="button" aria-pressed={view === 'directory'} title="Directory list view" onClick={() => setView('directory')}>
                <LayoutList size={16} aria-hidden="true" />
                Directory
              </button>
              <button type="button" aria-pressed={view === 'chart'} title="Visual organizational chart" onClick={() => setView('chart')}>
                <Network size={16} aria-hidden="true" />
                Org Chart
              </button>
            </div>
            {canWritePeople && (
              <button type="button" className="button ghost" onClick={() => openDialog({ kind: 'import' })}>
                <Upload size={16} aria-hidden="true" />
                Import CSV
              </button>
            )}
            {canExport && (
              <button type="button" className="button ghost" onClick={() => void exportRoster(data, shown)}>
                <Download size={16} aria-hidden="true" />
                Export CSV
              </button>
            )}
            <button type="button" className="button ghost" onClick={() => openDialog({ kind: 'badgeSheet' })}>
              <Printer size={16} aria-hidden="true" />
              Print Badges
            </button>
            <button type="button" className="button ghost" onClick={() => openDialog({ kind: 'letter', employeeId: null })}>
              <FileText size={16} aria-hidden="true" />
              HR Documents
            </button>
            {canWritePeople && (
              <button type="button" className="button primary" onClick={() => openNewEmployee({ newEmployeeOpen: true })}>
                <Plus size={16} aria-hidden="true" />
                {t('Add employee')}
              </button>
            )}
          </>
        }
      />
      <p className="directory-summary">
        <span className="chip">{summary.active} active</span>
        <span className="pill">{summary.onboarding} onboarding</span>
        <span className="pill">{summary.departments.length} departments</span>
      </p>
      {view === 'directory' ? (
        <>
          <div className="directory-toolbar">
            <FilterPills<StatusTab> pills={tabs} value={tab} onChange={setTab} label="Employee status" />
            <SearchBox value={search} onChange={setSearch} placeholder="Search by name, email or ID..." label="Search employees" />
            <select aria-label="Department" value={department} onChange={(event) => setDepartment(event.target.value)}>
              <option value="">{t('All departments')}</option>
              {summary.departments.map((name) => (
                <option key={name} value={name}>
                  {name}
                </option>
              ))}
            </select>
            <span className="in-view">{shown.length} people in view</span>
          </div>
          <DataTable rows={shown} columns={columns} getRowId={(employee) => employee.id} label="Employee directory" />
        </>
      ) : (
        <Suspense fallback={<div className="screen-loading" aria-busy="true" />}>
          <OrgChartView employees={employees} onOpen={(employee) => openDialog({ kind: 'profile', employeeId: employee.id })} />
        </Suspense>
      )}
      <EmployeeDialogs data={data} view={shown} />
    </div>
  );
}

export function EmployeesScreen() {
  const data = useWorkspaceStore((state) => state.data);
  const close = useEmployeeDialogs((state) => state.close);
  // A dialog left open belongs to the visit that opened it.
  useEffect(() => close, [close]);
  return data ? <Directory data={data} /> : null;
}
