import { Trash2, Upload } from 'lucide-react';
import { useRef } from 'react';

export interface ImageActionsProps {
  hasImage: boolean;
  uploadLabel: string;
  changeLabel: string;
  removeTitle?: string;
  /** The file types the chooser offers. */
  accept: string;
  /** The accessible name of the (hidden) file input that tests and assistive tools reach. */
  fileLabel: string;
  onChosen(file: File): Promise<void>;
  onRemove(): void;
}

/** Upload/Change and Remove for an image of the working state, over a real file input. */
export function ImageActions({ hasImage, uploadLabel, changeLabel, removeTitle, accept, fileLabel, onChosen, onRemove }: ImageActionsProps) {
  const input = useRef<HTMLInputElement>(null);
  return (
    <div className="settings-logo-actions">
      <button type="button" className="button ghost small" onClick={() => input.current?.click()}>
        <Upload size={14} aria-hidden="true" />
        {hasImage ? changeLabel : uploadLabel}
      </button>
      {hasImage && (
        <button type="button" className="button ghost small" title={removeTitle} onClick={onRemove}>
          <Trash2 size={14} aria-hidden="true" />
          Remove
        </button>
      )}
      <input
        ref={input}
        type="file"
        hidden
        aria-label={fileLabel}
        accept={accept}
        onChange={(event) => {
          const file = event.target.files?.[0];
          const reset = () => {
            if (input.current) input.current.value = '';
          };
          if (file) void onChosen(file).finally(reset);
        }}
      />
    </div>
  );
}
