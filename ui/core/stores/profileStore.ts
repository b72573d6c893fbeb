import { create } from 'zustand';
import { isRecord, parseJson, readJson, writeText } from '../storage';
import { useWorkspaceStore } from '../workspaceStore';
import { mayWriteStore, onStoreRollBack, saveToWorkspaceStore } from './storeWriter';

const localKey = 'nuvelo_employee_profiles';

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

const storeKey = 'employee_profiles';
const emptyProfile: Readonly<EmployeeProfile> = Object.freeze({});

/** A profile map from a stored text or object: only records keyed by id count. */
export function readProfileMap(value: unknown): ProfileMap {
  const parsed = typeof value === 'string' ? parseJson(value) : value;
  if (!isRecord(parsed)) return {};
  const profiles: ProfileMap = {};
  for (const [id, profile] of Object.entries(parsed)) if (isRecord(profile)) profiles[id] = profile as EmployeeProfile;
  return profiles;
}

/**
 * Profiles are written only for employees of the open workspace: an id that is not one of its
 * employees (another workspace's, an old backup's) is dropped before the map goes anywhere.
 */
function ofCurrentEmployees(profiles: ProfileMap): ProfileMap {
  const employees = useWorkspaceStore.getState().data?.employees;
  if (!employees) return profiles;
  const ids = new Set(employees.map((employee) => employee.id));
  return Object.fromEntries(Object.entries(profiles).filter(([id]) => ids.has(id)));
}

/**
 * Changes resolve true once the workspace store accepted them and false when refused (the map
 * is then back at its last accepted state and the reason shows as an error toast).
 */
export interface ProfileState {
  profiles: ProfileMap;
  getProfile(id: string): Readonly<EmployeeProfile>;
  setProfile(id: string, fields: EmployeeProfile): Promise<boolean>;
  setAllProfiles(profiles: ProfileMap): Promise<boolean>;
  deleteProfile(id: string): Promise<boolean>;
  /** Makes the stored map (text or object) the profiles; writes local storage only. */
  hydrateProfilesFromStore(stored: unknown): void;
  /** Empties the profiles in memory (sign-out, another workspace); writes nothing. */
  clearProfiles(): void;
}

export const useProfileStore = create<ProfileState>()((set, get) => {
  const write = (change: (profiles: ProfileMap) => ProfileMap) => {
    if (!mayWriteStore()) return Promise.resolve(false);
    const profiles = ofCurrentEmployees(change(get().profiles));
    set({ profiles });
    return saveToWorkspaceStore(storeKey, JSON.stringify(profiles));
  };
  return {
    profiles: readProfileMap(readJson(localKey)),
    getProfile: (id) => get().profiles[id] ?? emptyProfile,
    setProfile: (id, fields) => write((profiles) => ({ ...profiles, [id]: { ...profiles[id], ...fields } })),
    setAllProfiles: (profiles) => write(() => profiles),
    deleteProfile: (id) =>
      write((profiles) => {
        const { [id]: _removed, ...rest } = profiles;
        return rest;
      }),
    hydrateProfilesFromStore: (stored) => {
      const profiles = readProfileMap(stored);
      set({ profiles });
      writeText(localKey, JSON.stringify(profiles));
    },
    clearProfiles: () => set({ profiles: {} }),
  };
});

onStoreRollBack(storeKey, (text) => useProfileStore.setState({ profiles: readProfileMap(text) }));

export const profileStore = useProfileStore;
