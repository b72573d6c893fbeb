import { create } from 'zustand';
import { isRecord, parseJson, readJson, writeText } from '../storage';
import { saveToWorkspaceStore } from './persist';

/** The extended employee profile kept by the client; every field is optional. */
export interface EmployeeProfile {
  avatarUrl?: string;
  nationalId?: string;
  dateOfBirth?: string;
  gender?: string;
  maritalStatus?: string;
  personalEmail?: string;
  emergencyName?: string;
  emergencyRelationship?: string;
  emergencyPhone?: string;
  emergencyAltPhone?: string;
  addressStreet?: string;
  addressCity?: string;
  addressState?: string;
  addressZip?: string;
  addressCountry?: string;
  addressPostalCode?: string;
  bankName?: string;
  bankAccountName?: string;
  bankAccountNumber?: string;
  bankBranch?: string;
  bankPaymentMethod?: string;
  customLeaveAllowances?: Record<string, number>;
  customLeaveNotes?: string;
}

export type ProfileMap = Record<string, EmployeeProfile>;

const localKey = 'nuvelo_employee_profiles';
const storeKey = 'employee_profiles';
const emptyProfile: Readonly<EmployeeProfile> = Object.freeze({});

function loadProfiles(): ProfileMap {
  const value = readJson(localKey);
  return isRecord(value) ? (value as ProfileMap) : {};
}

function writeEverywhere(profiles: ProfileMap): void {
  const text = JSON.stringify(profiles);
  writeText(localKey, text);
  saveToWorkspaceStore(storeKey, text);
}

export interface ProfileState {
  profiles: ProfileMap;
  getProfile(id: string): Readonly<EmployeeProfile>;
  setProfile(id: string, fields: EmployeeProfile): void;
  setAllProfiles(profiles: ProfileMap): void;
  deleteProfile(id: string): void;
  /** Overlays stored profiles (text or object) on the local ones; writes local storage only. */
  hydrateProfilesFromStore(stored: string | unknown): void;
}

export const useProfileStore = create<ProfileState>()((set, get) => ({
  profiles: loadProfiles(),
  getProfile: (id) => get().profiles[id] ?? emptyProfile,
  setProfile: (id, fields) => {
    const profiles = { ...get().profiles, [id]: { ...get().profiles[id], ...fields } };
    set({ profiles });
    writeEverywhere(profiles);
  },
  setAllProfiles: (profiles) => {
    set({ profiles });
    writeEverywhere(profiles);
  },
  deleteProfile: (id) => {
    const { [id]: _removed, ...profiles } = get().profiles;
    set({ profiles });
    writeEverywhere(profiles);
  },
  hydrateProfilesFromStore: (stored) => {
    const value = typeof stored === 'string' ? parseJson(stored) : stored;
    if (!isRecord(value)) return;
    // A stored profile replaces the local profile of the same id as a whole.
    const profiles = { ...get().profiles, ...(value as ProfileMap) };
    set({ profiles });
    writeText(localKey, JSON.stringify(profiles));
  },
}));

export const profileStore = useProfileStore;
