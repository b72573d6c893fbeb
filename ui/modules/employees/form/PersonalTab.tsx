import { ageInYears, latestBirthDate } from './ageRules';
import { FormField } from '../../../core/components/FormField';
import { formatDate } from '../../../core/dates';
import { PhotoCard } from './PhotoCard';
import { SelectField, TextField, useFormState } from './formState';

export interface PersonalTabProps {
  minAge: number;
  today: string;
  isNew: boolean;
}

export function PersonalTab({ minAge, today, isNew }: PersonalTabProps) {
  const { values, errors, set } = useFormState();
  const latest = latestBirthDate(minAge, today);
  const age = values.dateOfBirth ? ageInYears(values.dateOfBirth, today) : null;
  const underAge = age !== null && age < minAge;
  return (
    <>
      <p className="form-note">
        Official identity records for statutory compliance and employment contracts. All employees must be at least {minAge} years
        old.
      </p>
      <PhotoCard name={`${values.firstName} ${values.lastName}`.trim()} />
      <div className="form-grid">
        <TextField label="National ID / Passport / SSN" field="nationalId" placeholder="199012345678" />
        <FormField label={isNew ? `Date of birth * (${minAge}+)` : 'Date of birth'} error={errors.dateOfBirth}>
          <input
            name="dateOfBirth"
            type="date"
            max={latest}
            value={values.dateOfBirth}
            onChange={(event) => set('dateOfBirth', event.target.value)}
          />
        </FormField>
        <div className="age-line">
          {age !== null && (
            <span className={underAge ? 'age-badge under' : 'age-badge'}>
              {underAge ? `⚠️ ${age} yrs old (Under ${minAge})` : `🎂 ${age} yrs old (${minAge}+)`}
            </span>
          )}
          <small className={underAge ? 'age-hint under' : 'age-hint'}>
            {underAge
              ? `⚠️ Employee must be at least ${minAge} years old to register.`
              : `Minimum legal employment age is ${minAge} years old (born on or before ${formatDate(latest)}).`}
          </small>
        </div>
        <SelectField
          label="Gender"
          field="gender"
          options={[['', 'Select gender...'], ...['Male', 'Female', 'Non-binary', 'Prefer not to say'].map((g) => [g, g] as const)]}
        />
        <SelectField
          label="Marital status"
          field="maritalStatus"
          options={[['', 'Select status...'], ...['Single', 'Married', 'Divorced', 'Widowed', 'Other'].map((m) => [m, m] as const)]}
        />
        <TextField label="Personal email" field="personalEmail" type="email" placeholder="ada@gmail.com" />
      </div>
    </>
  );
}
