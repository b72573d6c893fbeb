import { SelectField, TextField } from './formState';

const relationships = [
  ['Spouse', 'Spouse / Partner'],
  ['Parent', 'Parent / Guardian'],
  ['Sibling', 'Sibling'],
  ['Child', 'Child'],
  ['Friend', 'Friend'],
  ['Other', 'Other'],
] as const;

export function EmergencyTab() {
  return (
    <>
      <p className="form-note">
        Life-safety emergency contacts to notify in case of an urgent workplace accident or unexpected incident.
      </p>
      <div className="form-grid">
        <TextField label="Contact person full name" field="emergencyName" placeholder="Ravi Perera" />
        <SelectField label="Relationship to employee" field="emergencyRelationship" options={relationships} />
        <TextField label="Primary emergency phone" field="emergencyPhone" type="tel" placeholder="+94 77 765 4321" />
        <TextField label="Alternate contact phone (optional)" field="emergencyAltPhone" type="tel" placeholder="+94 11 234 5678" />
      </div>
    </>
  );
}
