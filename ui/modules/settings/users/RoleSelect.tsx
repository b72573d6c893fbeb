import { roles } from '../../../core/request/fields';

/** The four roles, Administrator first. */
export function RoleSelect({ defaultValue = 'Administrator', id }: { defaultValue?: string; id?: string }) {
  return (
    <select id={id} name="role" defaultValue={defaultValue}>
      {roles.map((role) => (
        <option key={role} value={role}>
          {role}
        </option>
      ))}
    </select>
  );
}
