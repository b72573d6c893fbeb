import { type ComponentType, lazy, type LazyExoticComponent, Suspense } from 'react';
import { Route, Routes } from 'react-router';
import { ErrorPage } from './screens/ErrorPage';

const settings = lazy(() => import('../modules/settings/SettingsScreen').then((module) => ({ default: module.SettingsScreen })));

/**
 * Feature screens by route, each area loaded lazily as its own chunk so the first paint stays
 * small. Any other route shows the error page. The punch kiosk (`/kiosk`) is drawn over the
 * whole window instead of inside the shell (see the workspace root).
 */
export const featureScreens: Readonly<Record<string, LazyExoticComponent<ComponentType>>> = {
  '/': lazy(() => import('../modules/overview/OverviewScreen').then((module) => ({ default: module.OverviewScreen }))),
  '/employees': lazy(() => import('../modules/employees/EmployeesScreen').then((module) => ({ default: module.EmployeesScreen }))),
  '/attendance': lazy(() => import('../modules/attendance/AttendanceScreen').then((module) => ({ default: module.AttendanceScreen }))),
  '/leave': lazy(() => import('../modules/leave/TimeOffScreen').then((module) => ({ default: module.TimeOffScreen }))),
  '/schedules': lazy(() => import('../modules/schedules/SchedulesScreen').then((module) => ({ default: module.SchedulesScreen }))),
  '/payroll': lazy(() => import('../modules/payroll/PayrollScreen').then((module) => ({ default: module.PayrollScreen }))),
  '/expenses': lazy(() => import('../modules/expenses/ExpensesScreen').then((module) => ({ default: module.ExpensesScreen }))),
  '/assets': lazy(() => import('../modules/assets/AssetsScreen').then((module) => ({ default: module.AssetsScreen }))),
  '/reports': lazy(() => import('../modules/reports/ReportsScreen').then((module) => ({ default: module.ReportsScreen }))),
  '/audit': lazy(() => import('../modules/audit/AuditScreen').then((module) => ({ default: module.AuditScreen }))),
  '/settings': settings,
  '/getting-started': settings,
  '/user-guide': settings,
};

export function ScreenRoutes() {
  return (
    <Suspense fallback={<div className="screen-loading" aria-busy="true" />}>
      <Routes>
        {Object.entries(featureScreens).map(([path, Screen]) => (
          <Route key={path} path={path} element={<Screen />} />
        ))}
        <Route path="/error-preview" element={<ErrorPage preview />} />
        <Route path="*" element={<ErrorPage />} />
      </Routes>
    </Suspense>
  );
}
