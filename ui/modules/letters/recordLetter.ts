import { useNotificationStore } from '../../core/stores/notificationStore';
import { useWorkspaceStore } from '../../core/workspaceStore';
import type { ComposedLetter } from './composeLetter';

export type LetterAction = 'Copied to Clipboard' | 'Downloaded File' | 'Printed / Saved PDF';

/** After a letter left the program: a system notification and the toast that says so. */
export function recordLetter(letter: ComposedLetter, action: LetterAction): void {
  const { template, name, code, reference, signatoryName, signatoryTitle } = letter;
  useNotificationStore.getState().addNotification({
    title: `HR ${template.short} Generated`,
    message: `${template.label} generated for ${name} (${code}) · Ref: ${reference}`,
    type: 'document',
    actor: `${signatoryName} (${signatoryTitle})`,
    refNumber: reference,
  });
  useWorkspaceStore
    .getState()
    .notify(`📄 Official Document ${action}: ${template.short} for ${name} (${reference}) — Signed by Managing Director ${signatoryName}`);
}
