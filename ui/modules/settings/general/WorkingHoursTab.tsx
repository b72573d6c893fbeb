import { Coffee, Timer } from 'lucide-react';
import { formatMinutes } from '../../../core/dates';
import { Field, SectionCard, SwitchField } from '../parts';
import { SettingsSaveForm, useSettingsTab } from '../settingsTab';

const breakPresets: readonly [string, number][] = [
  ['None (0m)', 0],
  ['30 mins', 30],
  ['45 mins (Lunch)', 45],
  ['1 hr (60m)', 60],
  ['1 hr 30 mins (90m)', 90],
];

const weekdays = ['Sun', 'Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat'];

/** What the three settings nothing reads yet say about themselves. */
export const notAppliedYet = 'Stored for reference; not applied yet.';

/** A typed break: a whole number of minutes, never below 0. */
export function typedBreakMinutes(text: string): number {
  const value = Math.trunc(Number(text));
  return Number.isFinite(value) ? Math.max(0, value) : 0;
}

/** "Working hours & shifts": breaks, thresholds, punctuality and the working week. */
export function WorkingHoursTab() {
  const { data, working, onWorkingChange } = useSettingsTab();
  const settings = data.settings;
  const workdays = new Set(settings.workdays);
  return (
    <SettingsSaveForm submitLabel="Save attendance automation rules">
      <SectionCard
        icon={Coffee}
        title="Company Daily Break Policy"
        description="Configure the default unpaid break duration and shift thresholds applied to employee attendance records."
      >
        <div className="settings-grid">
          <Field
            label="Company Default Daily Break (Minutes)"
            help="Default daily unpaid break duration applied company-wide on standard shifts. HR can manually adjust or override this per employee on any attendance record."
          >
            <input
              name="autoDeductBreakMinutes"
              type="number"
              min={0}
              max={180}
              required
              value={working.breakMinutes}
              onChange={(event) => onWorkingChange({ breakMinutes: typedBreakMinutes(event.target.value) })}
            />
          </Field>
          <div className="settings-break-presets">
            <span className="pill" aria-label="Default break">
              {formatMinutes(working.breakMinutes)}
            </span>
            <span className="settings-presets-label">Standard presets:</span>
            <div className="settings-chips">
              {breakPresets.map(([label, minutes]) => (
                <button
                  key={label}
                  type="button"
                  className="settings-chip"
                  aria-pressed={working.breakMinutes === minutes}
                  title={`Set default break duration to ${label}`}
                  onClick={() => onWorkingChange({ breakMinutes: minutes })}
                >
                  {label}
                </button>
              ))}
            </div>
          </div>
          <Field
            label="Shift Length Threshold for Break (Hours)"
            help="Shifts equal to or longer than this duration automatically apply the default break."
          >
            <input
              name="autoDeductBreakThresholdHours"
              type="number"
              step={0.5}
              min={1}
              max={12}
              required
              defaultValue={settings.autoDeductBreakThresholdHours ?? 6}
            />
          </Field>
          <Field label="Half-Day Attendance Threshold (Hours)" help="Minimum hours worked required to register as half-day presence.">
            <input
              name="halfDayThresholdHours"
              type="number"
              step={0.5}
              min={1}
              max={12}
              required
              defaultValue={settings.halfDayThresholdHours ?? 4}
            />
          </Field>
        </div>
      </SectionCard>
      <SectionCard
        icon={Timer}
        title="Punctuality, Schedule & Kiosk Automation"
        description="Automate late arrival grace windows, scanner timeouts, and automatic nightly shift closures."
      >
        <div className="settings-grid">
          <Field label="Late Arrival Grace (Minutes)" help="Grace allowance before attendance is flagged as late arrival.">
            <input name="graceMinutes" type="number" min={0} max={120} required defaultValue={settings.graceMinutes} />
          </Field>
          <Field label="Minimum Employee Age (Years)">
            <input name="minEmployeeAge" type="number" min={14} max={100} required defaultValue={settings.minEmployeeAge ?? 18} />
          </Field>
          <Field label="Kiosk Station Identifier" help={notAppliedYet}>
            <input name="kioskStationName" maxLength={100} required defaultValue={settings.kioskStationName ?? 'Main Office Kiosk'} />
          </Field>
          <Field label="Kiosk Return Timeout (Seconds)" help={notAppliedYet}>
            <input
              name="kioskTimeoutSeconds"
              type="number"
              min={5}
              max={300}
              required
              defaultValue={settings.kioskTimeoutSeconds ?? 30}
            />
          </Field>
          <Field label="Nightly Auto-Clock Out Cutoff Time" help={notAppliedYet}>
            <input name="autoClockOutTime" type="time" required defaultValue={settings.autoClockOutTime ?? '23:59'} />
          </Field>
        </div>
        <fieldset className="settings-weekdays">
          <legend>Working Days</legend>
          {weekdays.map((day, index) => (
            <label key={day} className="settings-weekday">
              <input type="checkbox" name="workdays" value={index} defaultChecked={workdays.has(index)} />
              <span>{day}</span>
            </label>
          ))}
        </fieldset>
        <SwitchField
          label="Enable Nightly Forgotten Clock-Out Automation"
          checked={working.autoClockOut}
          onChange={(autoClockOut) => onWorkingChange({ autoClockOut })}
        />
      </SectionCard>
    </SettingsSaveForm>
  );
}
