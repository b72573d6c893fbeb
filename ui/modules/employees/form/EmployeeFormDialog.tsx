import { type FormEvent, useCallback, useId, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Modal } from '../../../core/components/Modal';
import { SubmitButton } from '../../../core/components/SubmitButton';
import { organizationToday } from '../../../core/dates';
import { hasPermission } from '../../../core/permissions';
import { useProfileStore } from '../../../core/stores/profileStore';
import { useWorkspaceStore } from '../../../core/workspaceStore';
import { directorySummary } from '../directory/directoryView';
import { minimumAge } from './ageRules';
import { AddressTab } from './AddressTab';
import { BankingTab } from './BankingTab';
import {
  checkSubmission,
  formTabs,
  hasSectionData,
  newEmployeeValues,
  storedEmployeeValues,
  type EmployeeFormValues,
  type FieldName,
  type FormTab,
} from './employeeForm';
import { EmergencyTab } from './EmergencyTab';
import { FormStateProvider } from './formState';
import { JobTab } from './JobTab';
import { PersonalTab } from './PersonalTab';
import { saveEmployeeWithProfile } from './saveEmployee';
import '../employees.css';

export interface EmployeeFormDialogProps {
  /** The employee to edit; null adds a new one. */
  employeeId: string | null;
  onClose(): void;
}

/** The add and edit dialog: five tabs over one form state. */
export function EmployeeFormDialog({ employeeId, onClose }: EmployeeFormDialogProps) {
  const { t } = useTranslation();
  const data = useWorkspaceStore((state) => state.data);
  const notify = useWorkspaceStore((state) => state.notify);
  // After a new employee was saved but its profile was not, the dialog edits that employee.
  const [editedId, setEditedId] = useState(employeeId);
  const employee = editedId ? data?.employees.find((item) => item.id === editedId) : undefined;
  const currency = data?.settings.currency ?? 'LKR';
  const today = organizationToday(data);
  const [opened] = useState(() => {
    const stored = employeeId ? data?.employees.find((item) => item.id === employeeId) : undefined;
    return stored
      ? storedEmployeeValues(stored, useProfileStore.getState().getProfile(stored.id), currency)
      : newEmployeeValues(today, data?.shifts ?? []);
  });
  const [values, setValues] = useState<EmployeeFormValues>(opened);
  const [errors, setErrors] = useState<Partial<Record<FieldName, string>>>({});
  const [tab, setTab] = useState<FormTab>('Job & Role');
  const [busy, setBusy] = useState(false);
  const baseId = useId();

  const role = data?.user.role;
  const canWritePay = hasPermission(role, 'payroll.write');
  const tabs = formTabs.filter((name) => name !== 'Banking' || canWritePay);
  const minAge = minimumAge(data?.settings);
  const isNew = !employee;
  const departments = data ? directorySummary(data.employees).departments : [];

  const set = useCallback((field: FieldName, value: string) => {
    setValues((current) => ({ ...current, [field]: value }));
    setErrors((current) => (current[field] ? { ...current, [field]: undefined } : current));
  }, []);
  const state = useMemo(() => ({ values, errors, set }), [values, errors, set]);

  if (!data) return null;

  const submit = async (event: FormEvent<HTMLFormElement>) => {
    event.preventDefault();
    if (busy) return;
    const check = checkSubmission(values, {
      employee,
      openedSalary: opened.salary,
      currency,
      today,
      minAge,
      canWritePay,
    });
    if (!check.ok) {
      setErrors(check.fieldErrors ?? {});
      if (check.tab) setTab(check.tab);
      if (check.toast) notify(check.toast, true);
      return;
    }
    setBusy(true);
    const outcome = await saveEmployeeWithProfile(check.record, check.profile);
    setBusy(false);
    if (outcome.status === 'saved') {
      notify(isNew ? 'A new person, a new possibility. Employee added.' : 'Employee details updated');
      onClose();
    } else if (outcome.status === 'profile-refused') {
      if (outcome.id) setEditedId(outcome.id);
      else onClose();
    }
  };

  const index = tabs.indexOf(tab);
  const previous = tabs[index - 1];
  const next = tabs[index + 1];
  const panel = (name: FormTab) => `${baseId}-${formTabs.indexOf(name)}`;

  return (
    <Modal
      wide
      title={isNew ? 'Register New Employee' : 'Employee Profile & Details'}
      description={
        isNew
          ? 'Complete the employee profile. Secondary tabs are optional and can be updated anytime.'
          : 'Manage work role, personal identity, residential address, banking, and emergency contacts.'
      }
      onClose={onClose}
    >
      <FormStateProvider state={state}>
        <form className="employee-form" onSubmit={submit} noValidate>
          <div className="form-tabs" role="tablist" aria-label="Employee details">
            {tabs.map((name) => (
              <button
                key={name}
                type="button"
                role="tab"
                id={`${panel(name)}-tab`}
                aria-selected={name === tab}
                aria-controls={panel(name)}
                className={name === tab ? 'form-tab active' : 'form-tab'}
                onClick={() => setTab(name)}
              >
                {name}
                {hasSectionData(values, name) && <span className="tab-dot" title="Has details" aria-hidden="true" />}
              </button>
            ))}
          </div>
          {tabs.map((name) => (
            <section
              key={name}
              id={panel(name)}
              role="tabpanel"
              aria-labelledby={`${panel(name)}-tab`}
              hidden={name !== tab}
              className="form-panel"
            >
              {name === 'Job & Role' && (
                <JobTab shifts={data.shifts} departments={departments} currency={currency} canWritePay={canWritePay} />
              )}
              {name === 'Personal & ID' && <PersonalTab minAge={minAge} today={today} isNew={isNew} />}
              {name === 'Address' && <AddressTab />}
              {name === 'Banking' && <BankingTab />}
              {name === 'Emergency' && <EmergencyTab />}
            </section>
          ))}
          <footer className="form-footer">
            <button type="button" className="button ghost" onClick={onClose}>
              {t('Cancel')}
            </button>
            {previous && (
              <button type="button" className="button ghost" onClick={() => setTab(previous)}>
                Back
              </button>
            )}
            {next && (
              <button type="button" className="button ghost" onClick={() => setTab(next)}>
                Next: {next}
              </button>
            )}
            <SubmitButton busy={busy}>{isNew ? t('Add employee') : t('Save changes')}</SubmitButton>
          </footer>
        </form>
      </FormStateProvider>
    </Modal>
  );
}
