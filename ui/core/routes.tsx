import { Suspense } from 'react';
import { Route, Routes } from 'react-router';
import { type Preloadable, preloadable } from './preloadable';
import { ErrorPage } from './screens/ErrorPage';

type Screen = Preloadable<Record<string, never>>;

// The settings routes share one component, so moving between them keeps the screen mounted.
const settings: Screen = preloadable(() =>
  import('../modules/settings/SettingsScreen').then((module) => ({ default: module.SettingsScreen })),
);

/**
 * Feature screens by route, each area loaded as its own chunk so the first paint stays small.
 * Any other route shows the error page. The punch kiosk (`/kiosk`) is drawn over the whole window
 * instead of inside the shell (see the workspace root).
 */
const screens: Readonly<Record<string, Screen>> = {
  '/': preloadable(() => import('../modules/overview/OverviewScreen').then((module) => ({ default: module.OverviewScreen }))),
  '/employees': preloadable(() => import('../modules/employees/EmployeesScreen').then((module) => ({ default: module.EmployeesScreen }))),
  '/attendance': preloadable(() => import('../modules/attendance/AttendanceScreen').then((module) => ({ default: module.AttendanceScreen }))),
  '/leave': preloadable(() => import('../modules/leave/TimeOffScreen').then((module) => ({ default: module.TimeOffScreen }))),
  '/schedules': preloadable(() => import('../modules/schedules/SchedulesScreen').then((module) => ({ default: module.SchedulesScreen }))),
  '/payroll': preloadable(() => import('../modules/payroll/PayrollScreen').then((module) => ({ default: module.PayrollScreen }))),
  '/expenses': preloadable(() => import('../modules/expenses/ExpensesScreen').then((module) => ({ default: module.ExpensesScreen }))),
  '/assets': preloadable(() => import('../modules/assets/AssetsScreen').then((module) => ({ default: module.AssetsScreen }))),
  '/reports': preloadable(() => import('../modules/reports/ReportsScreen').then((module) => ({ default: module.ReportsScreen }))),
  '/audit': preloadable(() => import('../modules/audit/AuditScreen').then((module) => ({ default: module.AuditScreen }))),
  '/settings': settings,
  '/getting-started': settings,
  '/user-guide': settings,
};

/**
 * Starts loading the chunk of the screen at `pathname` (nothing for other routes), so that a
 * sign-in or resume in flight finds it loaded when the workspace arrives and draws it at once.
 * A failed load is left to the screen itself, which tries again and shows the error page.
 */
export function preloadScreen(pathname: string): void {
  const screen = Object.hasOwn(screens, pathname) ? screens[pathname] : undefined;
  screen?.preload().catch(() => undefined);
}

export function ScreenRoutes() {
  return (
    <Suspense fallback={<div className="screen-loading" aria-busy="true" />}>
      <Routes>
        {Object.entries(screens).map(([path, { Component }]) => (
          <Route key={path} path={path} element={<Component />} />
        ))}
        <Route path="/error-preview" element={<ErrorPage preview />} />
        <Route path="*" element={<ErrorPage />} />
      </Routes>
    </Suspense>
  );
}
