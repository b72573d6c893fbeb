import { CalendarX, Plus, Trash2 } from 'lucide-react';
import { type FormEvent, useState } from 'react';
import { FormField } from '../../core/components/FormField';
import { RecordTable } from '../../core/components/RecordTable';
import { useWorkspaceStore } from '../../core/workspaceStore';
import { type LeaveTypeRecord, useSettingsTab } from '../settings/settingsTab';
import { clampDays } from './entitlements';
import { coreLeaveTypeNames } from './leaveTypes';
import { TabSaveButton } from './TabSaveButton';
import './leave.css';

const defaultNewDays = 10;

function isCore(type: LeaveTypeRecord): boolean {
  return coreLeaveTypeNames.some((name) => name === type.name || name === type.id);
}

/** True when `name` equals, ignoring case, the name or id of a type in `list`. */
export function isDuplicateType(list: readonly LeaveTypeRecord[], name: string): boolean {
  const wanted = name.trim().toLowerCase();
  return list.some((type) => type.name.toLowerCase() === wanted || type.id.toLowerCase() === wanted);
}

/** Settings tab: the organization's leave types, their yearly days and paid status. */
export function LeaveTypesTab() {
  const { working, onWorkingChange } = useSettingsTab();
  const notify = useWorkspaceStore((state) => state.notify);
  const [name, setName] = useState('');
  const [days, setDays] = useState(defaultNewDays);
  const [paid, setPaid] = useState(true);
  const list = working.leaveTypes;

  const update = (index: number, change: Partial<LeaveTypeRecord>) =>
    onWorkingChange({ leaveTypes: list.map((type, at) => (at === index ? { ...type, ...change } : type)) });

  const add = (event: FormEvent<HTMLFormElement>) => {
    event.preventDefault();
    const trimmed = name.trim();
    if (trimmed === '') return;
    if (isDuplicateType(list, trimmed)) {
      notify('A leave type with this name already exists', true);
      return;
    }
    onWorkingChange({ leaveTypes: [...list, { id: trimmed, name: trimmed, days, paid, color: 'violet' }] });
    setName('');
    setDays(defaultNewDays);
    setPaid(true);
    notify(`Added ${trimmed} leave category`);
  };

  return (
    <section className="settings-leave-tab">
      <header className="settings-tab-heading">
        <h2>Leave Types & Allowances (Admin)</h2>
        <p>Configure leave categories, paid/unpaid status, and annual quota limits per person.</p>
      </header>
      <RecordTable
        label="Leave types"
        headers={['Leave Type', 'Days Limit', 'Type', 'Action']}
        empty={{ icon: CalendarX, text: 'No leave types in the list.' }}
        rows={list.map((type, index) => (
          <tr key={`${type.id}-${index}`}>
            <td>
              <strong>{type.name}</strong>
              {type.name === 'Annual' && <span className="muted"> (Company base quota)</span>}
            </td>
            <td>
              <input
                className="days-input"
                type="number"
                min={0}
                max={365}
                step={1}
                aria-label={`${type.name} days limit`}
                value={type.days}
                onChange={(event) => update(index, { days: clampDays(event.target.value) })}
              />
            </td>
            <td>
              <button
                type="button"
                className={type.paid ? 'paid-toggle paid' : 'paid-toggle'}
                aria-label={`${type.name}: ${type.paid ? 'Paid' : 'Unpaid'}`}
                onClick={() => update(index, { paid: !type.paid })}
              >
                {type.paid ? 'Paid' : 'Unpaid'}
              </button>
            </td>
            <td>
              {isCore(type) ? (
                <span className="muted">Core</span>
              ) : (
                <button
                  type="button"
                  className="icon-button"
                  aria-label={`Remove ${type.name}`}
                  title={`Remove ${type.name}`}
                  onClick={() => onWorkingChange({ leaveTypes: list.filter((_, at) => at !== index) })}
                >
                  <Trash2 size={16} aria-hidden="true" />
                </button>
              )}
            </td>
          </tr>
        ))}
      />

      <form className="settings-add-card" onSubmit={add}>
        <h3>Add New Leave Category</h3>
        <div className="settings-add-row">
          <FormField label="Leave type name">
            <input
              value={name}
              maxLength={40}
              placeholder="New leave type name (e.g. Maternity, Study, Compassionate)"
              onChange={(event) => setName(event.target.value)}
            />
          </FormField>
          <FormField label="Days per year">
            <input type="number" min={0} max={365} step={1} value={days} onChange={(event) => setDays(clampDays(event.target.value))} />
          </FormField>
          <label className="checkbox">
            <input type="checkbox" checked={paid} onChange={(event) => setPaid(event.target.checked)} />
            Paid leave
          </label>
          <button type="submit" className="button ghost">
            <Plus size={16} aria-hidden="true" />
            Add to List
          </button>
        </div>
      </form>

      <TabSaveButton label="Save leave policies" successText="Leave categories and allowances saved successfully" />
    </section>
  );
}
