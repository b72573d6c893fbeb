// Placeholder until the guided tour lands: the shell shows it while its tour is open.
export interface GuidedTourProps {
  onClose(): void;
}

export function GuidedTour(_props: GuidedTourProps) {
  return null;
}
