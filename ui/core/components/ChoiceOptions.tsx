/** A fixed choice of a `<select>`: its stored value and the label the user reads. */
export interface Choice {
  value: string;
  label: string;
}

/** The `<option>` elements of a fixed list of choices, in list order. */
export function ChoiceOptions({ choices }: { choices: readonly Choice[] }) {
  return (
    <>
      {choices.map((choice) => (
        <option key={choice.value} value={choice.value}>
          {choice.label}
        </option>
      ))}
    </>
  );
}
