import { type ComponentType, type LazyExoticComponent, Suspense } from 'react';
import { Route, Routes } from 'react-router';
import { ErrorPage } from './screens/ErrorPage';

/**
 * Feature screens by route, each loaded lazily as its own chunk so the first paint stays small.
 * A route without a screen shows the error page, as an unknown route does.
 */
export const featureScreens: Readonly<Record<string, LazyExoticComponent<ComponentType>>> = {};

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
