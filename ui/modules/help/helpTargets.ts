import { useCallback } from 'react';
import { useLocation, useNavigate } from 'react-router';
import { openKiosk } from '../../core/shell/kioskLaunch';

/** Where a help button leads: a settings tab, or a route. */
export type HelpTarget = { tab: string } | { route: string };

/** Scrolls the workspace's content pane and the window back to the top. */
export function scrollWorkspaceToTop(): void {
  for (const pane of document.querySelectorAll('.shell-content')) pane.scrollTop = 0;
  window.scrollTo(0, 0);
}

/**
 * Follows a help target. A settings tab is the query value `tab` of `/settings`: inside the
 * settings screen the tab switches in place (the history entry is replaced, as choosing a tab
 * does); on the help routes, whose tab is fixed by the route, and elsewhere it navigates there.
 * The punch kiosk opens the way the shell opens it.
 */
export function useHelpTarget(): (target: HelpTarget) => void {
  const navigate = useNavigate();
  const { pathname } = useLocation();
  return useCallback(
    (target: HelpTarget) => {
      if ('tab' in target) {
        navigate(`/settings?tab=${encodeURIComponent(target.tab)}`, { replace: pathname === '/settings' });
        scrollWorkspaceToTop();
      } else if (target.route === '/kiosk') {
        openKiosk(() => navigate('/kiosk'));
      } else {
        navigate(target.route);
      }
    },
    [navigate, pathname],
  );
}

/** Opens the guided tour at its first step (the shell listens for this event). */
export function startGuidedTour(): void {
  window.dispatchEvent(new Event('open-onboarding-tour'));
}
