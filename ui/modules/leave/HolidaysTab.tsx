import { CalendarPlus, CalendarX, Trash2 } from 'lucide-react';
import { type FormEvent, useState } from 'react';
import { ChoiceOptions } from '../../core/components/ChoiceOptions';
import { FormField } from '../../core/components/FormField';
import { RecordTable } from '../../core/components/RecordTable';
import { formatDate } from '../../core/dates';
import { useWorkspaceStore } from '../../core/workspaceStore';
import { useSettingsTab } from '../settings/settingsTab';
import { type HolidayType, holidayTypes, newHolidayId, sortHolidays } from './holidays';
import { TabSaveButton } from './TabSaveButton';
import './leave.css';

/** Settings tab: the organization's public, mercantile, bank and company holidays. */
export function HolidaysTab() {
  const { working, onWorkingChange } = useSettingsTab();
  const notify = useWorkspaceStore((state) => state.notify);
  const [name, setName] = useState('');
  const [date, setDate] = useState('');
  const [type, setType] = useState<HolidayType>('Public');
  const list = working.holidays;

  const add = (event: FormEvent<HTMLFormElement>) => {
    event.preventDefault();
    const trimmed = name.trim();
    if (trimmed === '' || date === '') {
      notify('Please enter a holiday name and date', true);
      return;
    }
    const holiday = { id: newHolidayId(list, Date.now()), name: trimmed, date, type };
    onWorkingChange({ holidays: sortHolidays([...list, holiday]) });
    setName('');
    setDate('');
    notify(`Holiday “${trimmed}” added. Save preferences to apply.`);
  };

  return (
    <section className="settings-holidays-tab">
      <header className="settings-tab-heading">
        <h2>Public & Corporate Holidays</h2>
        <p>Designate official public, mercantile, bank, and company holidays. Leave requests name the holidays they include.</p>
      </header>

      <form className="settings-add-card" onSubmit={add} noValidate>
        <h3>Add New Holiday</h3>
        <div className="settings-add-row">
          <FormField label="Holiday Name">
            <input value={name} maxLength={100} placeholder="e.g. National Day / Poya Day" onChange={(event) => setName(event.target.value)} />
          </FormField>
          <FormField label="Date (YYYY-MM-DD)">
            <input type="date" value={date} onChange={(event) => setDate(event.target.value)} />
          </FormField>
          <FormField label="Category / Type">
            <select value={type} onChange={(event) => setType(event.target.value as HolidayType)}>
              <ChoiceOptions choices={holidayTypes} />
            </select>
          </FormField>
          <button type="submit" className="button ghost">
            <CalendarPlus size={16} aria-hidden="true" />
            Add Holiday
          </button>
        </div>
      </form>

      <RecordTable
        label="Holidays"
        headers={['Date', 'Holiday Name', 'Category', 'Action']}
        empty={{ icon: CalendarX, text: 'No holidays in the calendar.' }}
        rows={list.map((holiday, index) => (
          // Stored lists may repeat an id; the position tells entries apart.
          <tr key={`${holiday.id}-${index}`}>
            <td>{formatDate(holiday.date)}</td>
            <td>{holiday.name}</td>
            <td>{holidayTypes.find((item) => item.value === holiday.type)?.label ?? holiday.type}</td>
            <td>
              <button
                type="button"
                className="icon-button"
                aria-label="Delete holiday"
                title="Delete holiday"
                onClick={() => {
                  onWorkingChange({ holidays: list.filter((_, at) => at !== index) });
                  notify('Holiday removed. Save preferences to apply.');
                }}
              >
                <Trash2 size={16} aria-hidden="true" />
              </button>
            </td>
          </tr>
        ))}
      />

      <TabSaveButton label="Save Holiday Calendar" />
    </section>
  );
}
