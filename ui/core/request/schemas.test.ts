import { describe, expect, it } from 'vitest';
import { isCalendarDate, isInstant } from './fields';
import { rememberWorkspaceZone } from './records';
import { requestSchemas, type Method } from './schemas';

function parse(method: Method, payload: unknown) {
  return requestSchemas[method].safeParse(payload);
}

function messages(method: Method, payload: unknown): string[] {
  const result = parse(method, payload);
  return result.success ? [] : result.error.issues.map((issue) => issue.message);
}

const settings = {
  company: 'Acme',
  product: 'Nuvelo Human Resource',
  currency: 'LKR',
  timezone: 'Asia/Colombo',
  language: 'en',
  accent: 'violet',
  leaveDays: 21,
  graceMinutes: 10,
  workdays: [1, 2, 3, 4, 5],
};

const employee = {
  firstName: ' Ada ',
  lastName: 'Lovelace',
  email: ' ada@example.com ',
  department: 'Engineering',
  title: 'Analyst',
  type: 'Full-time',
  status: 'Active',
  hireDate: '2026-01-05',
};

const attendance = {
  employeeId: 'e1',
  workDate: '2026-03-02',
  clockIn: '2026-03-02T03:30:00Z',
  breakMinutes: 30,
  reason: 'Manual entry',
};

describe('calendar dates and instants', () => {
  it.each([
    ['2026-02-28', true],
    ['2026-02-29', false],
    ['2028-02-29', true],
    ['2026-02-30', false],
    ['2026-13-01', false],
    ['2026-1-01', false],
    ['1900-02-29', false],
    ['2000-02-29', true],
  ])('calendar date %s is valid: %s', (text, valid) => {
    expect(isCalendarDate(text)).toBe(valid);
  });

  it('reports "Invalid calendar date" for a well-formed impossible date, and only the format issue otherwise', () => {
    expect(messages('export', { type: 'attendance', date: '2026-02-29' })).toEqual(['Invalid calendar date']);
    expect(parse('export', { type: 'attendance', date: '2028-02-29' }).success).toBe(true);
    const malformed = messages('export', { type: 'attendance', date: '2026-2-1' });
    expect(malformed).toHaveLength(1);
    expect(malformed[0]).not.toBe('Invalid calendar date');
  });

  it.each([
    ['2026-03-02T03:30:00Z', true],
    ['2026-03-02T03:30:00.123456Z', true],
    ['2028-02-29T23:59:59Z', true],
    ['2026-02-29T10:00:00Z', false],
    ['2026-03-02T24:00:00Z', false],
    ['2026-03-02T03:60:00Z', false],
    ['2026-03-02T03:30:00', false],
    ['2026-03-02T03:30:00+05:30', false],
    ['2026-03-02T03:30Z', false],
    ['2026-03-02T03:30:00.Z', false],
  ])('instant %s is valid: %s', (text, valid) => {
    expect(isInstant(text)).toBe(valid);
  });
});

describe('shared text rules', () => {
  it('sends idText trimmed and counts UTF-16 code units', () => {
    const result = parse('archiveEmployee', { id: '  abc  ' });
    expect(result.success && result.data).toEqual({ id: 'abc' });
    expect(parse('archiveEmployee', { id: '   ' }).success).toBe(false);
    // 60 astral characters are 120 code units: at the limit; one more is over.
    expect(parse('archiveEmployee', { id: '😀'.repeat(60) }).success).toBe(true);
    expect(parse('archiveEmployee', { id: `${'😀'.repeat(60)}a` }).success).toBe(false);
  });

  it.each([
    ['ada@example.com', true],
    ["o'neil+hr@mail.example.co", true],
    ['first.last@sub.example.org', true],
    [' ada@example.com', false],
    ['ada@example.com ', false],
    ['ada@example', false],
    ['ada@example.c', false],
    ['ada.@example.com', false],
    ['ada@-example.com', false],
    ['@example.com', false],
  ])('login e-mail %j accepted: %s', (address, accepted) => {
    expect(parse('login', { email: address, password: 'x' }).success).toBe(accepted);
  });

  it.each([
    ['boot', { extra: 1 }, {}],
    ['login', { email: 'a@b.co', password: ' ', remember: false, name: 'x' }, { email: 'a@b.co', password: ' ', remember: false }],
    ['checkForUpdates', {}, { channel: 'stable' }],
    ['installUpdate', { channel: 'beta' }, { channel: 'beta' }],
    ['logout', {}, {}],
    ['reviewLeave', { id: 'l1', status: 'Rejected', reason: '   ' }, { id: 'l1', status: 'Rejected', reason: '' }],
    ['saveStore', { key: ' expenses ', data: '[]' }, { key: 'expenses', data: '[]' }],
  ] as const)('%s normalises %j', (method, payload, sent) => {
    const result = parse(method, payload);
    expect(result.success && result.data).toEqual(sent);
  });

  it.each([
    ['login', { email: 'a@b.co', password: '' }],
    ['login', { email: 'a@b.co', password: 'x'.repeat(129) }],
    ['login', []],
    ['resumeSession', { token: '' }],
    ['logout', { token: 'x'.repeat(256) }],
    ['reviewLeave', { id: 'l1', status: 'Approved' }],
    ['reviewLeave', { id: 'l1', status: 'Pending', reason: '' }],
    ['changeOwnPassword', { newPassword: '12345' }],
    ['saveShift', { name: 'Night', start: '9:00', end: '17:00', breakMinutes: 30, color: 'blue' }],
    ['saveShift', { name: 'Night', start: '22:00', end: '24:00', breakMinutes: 30, color: 'blue' }],
    ['saveShift', { name: 'Night', start: '22:00', end: '06:00', breakMinutes: 481, color: 'blue' }],
    ['payroll', { period: '2026-13', allowances: 0, deductions: 0 }],
    ['payroll', { period: '2026-03', allowances: 1.5, deductions: 0 }],
    ['payroll', { period: '2026-03', allowances: 1_000_000_001, deductions: 0 }],
    ['createUser', { name: 'A', email: 'a@b.co', password: 'x', role: 'Owner' }],
    ['window', { action: 'fullscreen' }],
    ['saveFile', { filename: 'a.csv', bytes: [0, 256] }],
    ['pickTextFile', { filterExtensions: Array.from({ length: 11 }, () => 'csv') }],
  ] as const)('%s refuses %j', (method, payload) => {
    expect(parse(method, payload).success).toBe(false);
  });
});

describe('attendance', () => {
  it('needs clockOut present: null passes, a missing field fails', () => {
    expect(parse('attendance', { ...attendance, clockOut: null }).success).toBe(true);
    const missing = parse('attendance', attendance);
    expect(missing.success).toBe(false);
    expect(missing.error?.issues.map((issue) => issue.path)).toEqual([['clockOut']]);
  });

  it.each([
    [{ breakMinutes: 1441 }, false],
    [{ breakMinutes: 1440 }, true],
    [{ breakMinutes: 2.5 }, false],
    [{ reason: '  ab ' }, false],
    [{ clockOut: '2026-03-02T12:00:00+00:00' }, false],
    [{ clockOut: '2026-03-02T12:00:00.5Z' }, true],
  ])('with %j passes: %s', (change, passes) => {
    expect(parse('attendance', { ...attendance, clockOut: null, ...change }).success).toBe(passes);
  });
});

describe('requestLeave record rules', () => {
  const leave = { employeeId: 'e1', type: 'Annual', reason: 'Family trip' };
  it.each([
    ['2026-01-01', '2027-01-01', []],
    ['2026-01-01', '2027-01-02', ['Requests cannot exceed one year']],
    ['2026-03-05', '2026-03-05', []],
    ['2026-03-05', '2026-03-04', ['End date must follow start date']],
    ['2028-01-01', '2028-12-31', []],
    ['2028-01-01', '2029-01-01', ['Requests cannot exceed one year']],
  ])('%s to %s gives %j', (startDate, endDate, expected) => {
    expect(messages('requestLeave', { ...leave, startDate, endDate })).toEqual(expected);
  });

  it('checks fields before the record rules', () => {
    expect(messages('requestLeave', { ...leave, startDate: '2026-02-29', endDate: '2026-01-01' })).toEqual([
      'Invalid calendar date',
    ]);
  });
});

describe('saveEmployee', () => {
  it('fills location and phone, trims the e-mail and names', () => {
    const result = parse('saveEmployee', { ...employee, unknown: true });
    expect(result.success && result.data).toEqual({
      firstName: 'Ada',
      lastName: 'Lovelace',
      email: 'ada@example.com',
      phone: '',
      department: 'Engineering',
      title: 'Analyst',
      location: 'Head office',
      type: 'Full-time',
      status: 'Active',
      hireDate: '2026-01-05',
    });
  });

  it.each([
    [{ salary: 0 }, true],
    [{ salary: 1_000_000_000 }, true],
    [{ salary: -1 }, false],
    [{ salary: 10.5 }, false],
    [{ shiftId: null }, true],
    [{ id: '' }, true],
    [{ phone: 'x'.repeat(41) }, false],
    [{ email: `${'a'.repeat(190)}@example.com` }, false],
    [{ type: 'Freelance' }, false],
    [{ status: 'Pending' }, false],
  ])('with %j passes: %s', (change, passes) => {
    expect(parse('saveEmployee', { ...employee, ...change }).success).toBe(passes);
  });
});

describe('settings', () => {
  it('drops unlisted fields and fills the defaults', () => {
    const result = parse('settings', { ...settings, payrollSecret: 'x', organizationSetupComplete: true });
    expect(result.success).toBe(true);
    const sent = result.success ? result.data : {};
    expect(sent).not.toHaveProperty('payrollSecret');
    expect(sent).toMatchObject({
      theme: 'system',
      casualLeaveDays: 7,
      sickLeaveDays: 14,
      minEmployeeAge: 18,
      organizationSetupComplete: true,
      signatoryName: '',
      epfEmployeeRate: 8,
      overtimeNormalRate: 1.5,
      payFrequency: 'monthly',
      autoClockOut: true,
      autoClockOutTime: '23:59',
      kioskStationName: 'Main Office Kiosk',
      employeeCodePrefix: 'EMP',
      inactivityLockMinutes: 15,
    });
    expect(sent).not.toHaveProperty('leaveTypes');
    expect(sent).not.toHaveProperty('companyLogo');
  });

  it('keeps the listed field order', () => {
    const result = parse('settings', settings);
    const keys = Object.keys(result.success ? result.data : {});
    expect(keys.slice(0, 6)).toEqual(['company', 'product', 'currency', 'timezone', 'language', 'accent']);
    expect(keys.at(-1)).toBe('inactivityLockMinutes');
  });

  it.each([
    [{ timezone: 'Mars/Olympus' }, ['Choose a valid IANA time zone']],
    [{ currency: 'lkr' }, 1],
    [{ language: 'fr' }, 1],
    [{ workdays: [] }, 1],
    [{ workdays: [0, 1, 2, 3, 4, 5, 6, 1] }, 1],
    [{ workdays: [7] }, 1],
    [{ graceMinutes: 121 }, 1],
    [{ overtimeNormalRate: 0.5 }, 1],
    [{ companyAddress: 'x'.repeat(301) }, 1],
    [{ employeeCodePrefix: '   ' }, 1],
    [{ leaveTypes: [{ id: 'a', name: 'Study', days: 366 }] }, 1],
    [{ holidays: [{ id: 'h', name: 'Day', date: '2026-02-30' }] }, ['Invalid calendar date']],
  ])('refuses %j', (change, expected) => {
    const found = messages('settings', { ...settings, ...change });
    if (typeof expected === 'number') expect(found).toHaveLength(expected);
    else expect(found).toEqual(expected);
  });

  it("keeps the workspace's stored zone even when this engine does not know it", () => {
    // The service's time-zone database can be newer than the engine's.
    rememberWorkspaceZone('Mars/Olympus');
    try {
      expect(messages('settings', { ...settings, timezone: 'Mars/Olympus' })).toEqual([]);
      expect(messages('settings', { ...settings, timezone: 'Mars/Phobos' })).toEqual(['Choose a valid IANA time zone']);
    } finally {
      rememberWorkspaceZone(undefined);
    }
    expect(messages('settings', { ...settings, timezone: 'Mars/Olympus' })).toEqual(['Choose a valid IANA time zone']);
  });

  it('fills leave-type and holiday defaults', () => {
    const result = requestSchemas.settings.safeParse({
      ...settings,
      leaveTypes: [{ id: ' study ', name: 'Study', days: 5 }],
      holidays: [{ id: 'h1', name: 'New Year', date: '2026-01-01' }],
    });
    expect(result.success && result.data.leaveTypes).toEqual([
      { id: 'study', name: 'Study', days: 5, paid: true, color: 'violet' },
    ]);
    expect(result.success && result.data.holidays).toEqual([
      { id: 'h1', name: 'New Year', date: '2026-01-01', type: 'Public' },
    ]);
  });
});
