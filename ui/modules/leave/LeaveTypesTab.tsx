// Placeholder until this tab lands; shown inside the settings screen.
export function LeaveTypesTab() {
  return null;
}
