export interface FilterPill<Value extends string> {
  value: Value;
  label: string;
  /** Shown after the label, e.g. a count. */
  count?: number;
}

export interface FilterPillsProps<Value extends string> {
  pills: readonly FilterPill<Value>[];
  value: Value;
  onChange(value: Value): void;
  /** The group's accessible name. */
  label: string;
}

/** A row of toggle buttons of which exactly one is pressed. */
export function FilterPills<Value extends string>({ pills, value, onChange, label }: FilterPillsProps<Value>) {
  return (
    <div className="filter-pills" role="group" aria-label={label}>
      {pills.map((pill) => (
        <button
          key={pill.value}
          type="button"
          aria-pressed={pill.value === value}
          onClick={() => onChange(pill.value)}
        >
          {pill.label}
          {pill.count !== undefined && (
            <>
              {' '}
              <span className="filter-count">{pill.count}</span>
            </>
          )}
        </button>
      ))}
    </div>
  );
}
