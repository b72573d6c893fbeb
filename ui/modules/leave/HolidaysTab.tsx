// Placeholder until this tab lands; shown inside the settings screen.
export function HolidaysTab() {
  return null;
}
