import { Camera, Trash2 } from 'lucide-react';
import { useRef, useState } from 'react';
import { Avatar } from '../../../core/components/Avatar';
import { useWorkspaceStore } from '../../../core/workspaceStore';
import { cropAvatar, photoRefusal } from './cropAvatar';
import { useFormState } from './formState';

/** The photo of the form: chosen, cropped and kept in the form until it is saved. */
export function PhotoCard({ name }: { name: string }) {
  const { values, set } = useFormState();
  const notify = useWorkspaceStore((state) => state.notify);
  const input = useRef<HTMLInputElement>(null);
  const [dragging, setDragging] = useState(false);
  const photo = values.avatarUrl;

  const take = async (file: File | undefined) => {
    if (!file) return;
    const refusal = photoRefusal(file);
    if (refusal) {
      notify(refusal, true);
      return;
    }
    try {
      set('avatarUrl', await cropAvatar(file));
      notify('Photo uploaded & optimized successfully!');
    } catch (failure) {
      notify(failure instanceof Error ? failure.message : 'Failed to process image', true);
    }
  };

  return (
    <div className="photo-card">
      <button
        type="button"
        className={dragging ? 'photo-drop dragging' : 'photo-drop'}
        aria-label={photo ? 'Change photo' : 'Upload photo'}
        onClick={() => input.current?.click()}
        onDragOver={(event) => {
          event.preventDefault();
          setDragging(true);
        }}
        onDragLeave={() => setDragging(false)}
        onDrop={(event) => {
          event.preventDefault();
          setDragging(false);
          void take(event.dataTransfer.files[0]);
        }}
      >
        {photo ? <img className="avatar avatar-xlarge" src={photo} alt="" /> : <Avatar name={name || '?'} size="xlarge" />}
        <span className="photo-camera" aria-hidden="true">
          <Camera size={14} />
        </span>
      </button>
      <div className="photo-text">
        <strong>Employee profile photo</strong>
        <small>PNG, JPG, or WebP. Auto-centered & compressed.</small>
        <div className="photo-actions">
          <button type="button" className="button ghost small" onClick={() => input.current?.click()}>
            {photo ? 'Change photo' : 'Upload photo'}
          </button>
          {photo && (
            <button type="button" className="button ghost small" onClick={() => set('avatarUrl', '')}>
              <Trash2 size={14} aria-hidden="true" />
              Remove
            </button>
          )}
        </div>
      </div>
      <input
        ref={input}
        hidden
        type="file"
        accept="image/png,image/jpeg,image/webp"
        onChange={(event) => {
          void take(event.target.files?.[0]);
          event.target.value = '';
        }}
      />
    </div>
  );
}
