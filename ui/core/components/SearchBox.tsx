import { Search, X } from 'lucide-react';

export interface SearchBoxProps {
  value: string;
  placeholder: string;
  onChange(value: string): void;
  /** The box's accessible name; the placeholder when not given. */
  label?: string;
}

/** A search field with a clear button ("Clear search") while it holds text. */
export function SearchBox({ value, placeholder, onChange, label }: SearchBoxProps) {
  return (
    <div className="search-box">
      <Search size={16} aria-hidden="true" />
      <input
        type="search"
        value={value}
        placeholder={placeholder}
        aria-label={label ?? placeholder}
        onChange={(event) => onChange(event.target.value)}
      />
      {value !== '' && (
        <button type="button" className="icon-button" aria-label="Clear search" title="Clear search" onClick={() => onChange('')}>
          <X size={14} aria-hidden="true" />
        </button>
      )}
    </div>
  );
}

/** True when the trimmed, lower-cased `search` is empty or occurs in one of `texts` (plain text, never a pattern). */
export function matchesSearch(search: string, texts: readonly unknown[]): boolean {
  const query = search.trim().toLowerCase();
  if (query === '') return true;
  return texts.some((text) => typeof text === 'string' && text.toLowerCase().includes(query));
}
