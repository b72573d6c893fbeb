import type { Employee, Snapshot } from '../snapshot';

/** A small workspace snapshot for screen tests. */
export function makeSnapshot(change: { role?: string; setupComplete?: boolean; token?: string | null } = {}): Snapshot {
  return {
    user: { id: 'u1', name: 'Ada Lovelace', email: 'ada@acme.lk', role: change.role ?? 'Administrator', isPrimary: true },
    sessionToken: change.token === undefined ? 'wvqxij_xpt_token' : change.token,
    demo: false,
    today: '2026-03-02',
    settings: {
      company: 'Acme Lanka', product: 'Nuvelo Human Resource', currency: 'LKR', timezone: 'Asia/Colombo', language: 'en',
      accent: 'violet', theme: 'system', leaveDays: 21, casualLeaveDays: 7, sickLeaveDays: 14, graceMinutes: 10,
      workdays: [1, 2, 3, 4, 5], minEmployeeAge: 18, organizationSetupComplete: change.setupComplete ?? true,
      companyLogo: '', companyAddress: '', signatoryName: '', signatoryTitle: '', companyRegistrationNo: '', companyTaxId: '',
      companyEmail: '', companyPhone: '', companyWebsite: '', epfEmployeeRate: 8, epfEmployerRate: 12, etfEmployerRate: 3,
      overtimeNormalRate: 1.5, overtimeHolidayRate: 2, standardDailyHours: 8, payCutoffDay: 25, payFrequency: 'monthly',
      autoClockOut: true, autoClockOutTime: '23:59', halfDayThresholdHours: 4, autoDeductBreakMinutes: 60,
      autoDeductBreakThresholdHours: 6, kioskStationName: 'Main Office Kiosk', kioskTimeoutSeconds: 30,
      employeeCodePrefix: 'EMP', employeeCodeDigits: 4, probationMonths: 3, requireNicOnboarding: false,
      requireEmergencyContact: false, requireBankOnboarding: false, holidays: [], inactivityLockMinutes: 15,
    },
    employees: [],
    attendance: [],
    leaves: [],
    shifts: [],
    payroll: [],
    audit: [],
    users: [],
    store: {},
  };
}

/** An employee row for screen tests; `change` overrides any field. */
export function makeEmployee(id: string, change: Partial<Employee> = {}): Employee {
  return {
    id,
    code: `EMP-${id}`,
    firstName: `First${id}`,
    lastName: `Last${id}`,
    email: `${id}@example.com`,
    phone: '',
    department: 'Operations',
    title: 'Analyst',
    location: 'Head office',
    type: 'Full-time',
    status: 'Active',
    hireDate: '2020-01-15',
    shiftId: null,
    createdAt: '2020-01-15T00:00:00Z',
    ...change,
  };
}
