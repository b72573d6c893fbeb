// Placeholder until this tab lands; shown inside the settings screen.
export function PayrollRulesTab() {
  return null;
}
