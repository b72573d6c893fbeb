import { translationKeys } from './keys';

/** English maps every key to itself. */
export const english: Readonly<Record<string, string>> = Object.fromEntries(
  translationKeys.map((key) => [key, key]),
);
