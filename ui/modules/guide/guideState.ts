import { create } from 'zustand';
import { useWorkspaceStore } from '../../core/workspaceStore';

export type GuideView = 'tour' | 'hub';

/** What the guide shows; kept between openings while the user stays signed in. */
export interface GuideState {
  view: GuideView;
  /** Index of the tour step, 0 for the first. */
  step: number;
  search: string;
  article: string;
  set(change: Partial<Omit<GuideState, 'set'>>): void;
}

export const guideStart = { view: 'tour', step: 0, search: '', article: 'arch' } as const;

export const useGuideState = create<GuideState>()((set) => ({
  ...guideStart,
  set: (change) => set(change),
}));

// The next sign-in starts the guide afresh.
useWorkspaceStore.subscribe((state) => {
  if (!state.data) useGuideState.getState().set(guideStart);
});
