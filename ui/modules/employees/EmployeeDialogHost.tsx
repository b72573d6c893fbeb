// Placeholder until the employee form lands: the shell opens the new-employee dialog here
// (Ctrl+N, "Add employee" on the overview).
export interface EmployeeDialogHostProps {
  onClose(): void;
}

export function EmployeeDialogHost(_props: EmployeeDialogHostProps) {
  return null;
}
