import { useCallback, useLayoutEffect } from 'react';
import { useNavigate } from 'react-router';
import { openKiosk } from '../../core/shell/kioskLaunch';
import { useShellStore } from '../../core/shell/shellStore';
import { tutorialSeenKey } from '../../core/shell/tourOpening';
import { writeText } from '../../core/storage';
import { useWorkspaceStore } from '../../core/workspaceStore';
import './guide.css';
import { useGuideState } from './guideState';
import { HubView } from './HubView';
import { TourView } from './TourView';

export interface GuidedTourProps {
  onClose(): void;
}

/** The guided tour and its knowledge hub: one overlay with two views. */
export function GuidedTour({ onClose }: GuidedTourProps) {
  const navigate = useNavigate();
  const view = useGuideState((state) => state.view);
  const fromStart = useShellStore((state) => state.tourFromStart);

  useLayoutEffect(() => {
    if (!fromStart) return;
    useGuideState.getState().set({ view: 'tour', step: 0 });
    useShellStore.getState().set({ tourFromStart: false });
  }, [fromStart]);

  // Every way out counts as having seen the guide.
  const close = useCallback(() => {
    const user = useWorkspaceStore.getState().data?.user;
    if (user) writeText(tutorialSeenKey(user.id), 'true');
    onClose();
  }, [onClose]);

  const openRoute = useCallback(
    (route: string) => {
      if (route === '/kiosk') openKiosk(() => navigate('/kiosk'));
      else navigate(route);
    },
    [navigate],
  );

  return view === 'tour' ? (
    <TourView onClose={close} onRoute={openRoute} />
  ) : (
    <HubView
      onClose={close}
      onRoute={(route) => {
        close();
        openRoute(route);
      }}
    />
  );
}
