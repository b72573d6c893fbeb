import { Eye, EyeOff } from 'lucide-react';
import { type ComponentProps, useState } from 'react';

/** A masked text input with a Show/Hide button beside it. */
export function PasswordInput(props: ComponentProps<'input'> & { id?: string }) {
  const [visible, setVisible] = useState(false);
  return (
    <div className="password-input">
      <input {...props} type={visible ? 'text' : 'password'} />
      <button type="button" className="reveal" onClick={() => setVisible((v) => !v)} aria-controls={props.id}>
        {visible ? <EyeOff size={14} aria-hidden="true" /> : <Eye size={14} aria-hidden="true" />}
        {visible ? 'Hide' : 'Show'}
      </button>
    </div>
  );
}
