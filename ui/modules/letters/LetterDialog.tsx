import { Check, Copy, Download, PenLine, Printer, RotateCcw } from 'lucide-react';
import { useEffect, useMemo, useRef, useState } from 'react';
import { copyText } from '../../core/clipboard';
import { FormField } from '../../core/components/FormField';
import { Modal } from '../../core/components/Modal';
import { organizationToday } from '../../core/dates';
import { saveTextFile } from '../../core/files/saveFile';
import { useProfileStore } from '../../core/stores/profileStore';
import type { Employee } from '../../core/snapshot';
import { useWorkspaceStore } from '../../core/workspaceStore';
import { useTemporaryFlag } from '../employees/useTemporaryFlag';
import {
  composeLetter,
  letterFileName,
  letterPlainText,
  letterTitle,
  salaryKnown,
  sampleEmployee,
  type LetterChoices,
} from './composeLetter';
import { letterHtml, printLetter } from './letterDocument';
import { defaultWarningReason, letterTemplates, templateById, type TemplateId } from './letterTemplates';
import { LetterSheet } from './LetterSheet';
import { recordLetter } from './recordLetter';
import './letters.css';

const noProfile = {};
const htmlFilter = { filterName: 'HTML Document', extension: 'html', mediaType: 'text/html' } as const;
const salaryHidden = 'Salary details are available to payroll administrators only';

/** The template to keep for `employee`: the chosen one unless it states a salary the reader cannot see. */
function allowedTemplate(chosen: TemplateId, employee: Employee): TemplateId {
  if (!templateById(chosen).statesSalary || salaryKnown(employee)) return chosen;
  return letterTemplates.find((template) => !template.statesSalary)?.id ?? 'experience_letter';
}

export interface LetterDialogProps {
  /** The employee to write about; the first employee when null. */
  employeeId: string | null;
  onClose(): void;
}

/** "Offline Document & Letter Generator": compose, preview and hand out an HR letter. */
export function LetterDialog({ employeeId, onClose }: LetterDialogProps) {
  const data = useWorkspaceStore((state) => state.data);
  const notify = useWorkspaceStore((state) => state.notify);
  const employees = data?.employees ?? [];
  const [chosenId, setChosenId] = useState(employeeId ?? employees[0]?.id ?? sampleEmployee.id);
  const employee = employees.find((item) => item.id === chosenId) ?? employees[0] ?? sampleEmployee;
  const profile = useProfileStore((state) => state.profiles[employee.id]) ?? noProfile;
  const settings = data?.settings;
  const userName = data?.user.name?.trim() || 'Managing Director';
  const signatoryName = settings?.signatoryName?.trim() || userName;
  const signatoryTitle = settings?.signatoryTitle?.trim() || 'Managing Director';

  const [choices, setChoices] = useState<LetterChoices>(() => {
    const templateId = allowedTemplate('salary_certificate', employee);
    return {
      templateId,
      letterDate: organizationToday(data),
      referenceOverride: '',
      recipient: templateById(templateId).recipient,
      signatoryName,
      signatoryTitle,
      includeSeal: true,
      warningReason: defaultWarningReason,
      customSubject: '',
      customParagraphs: '',
      directText: null,
    };
  });
  const change = (fields: Partial<LetterChoices>) => setChoices((current) => ({ ...current, ...fields }));

  // New letterhead settings take over the signatory fields.
  useEffect(() => {
    setChoices((current) => ({ ...current, signatoryName, signatoryTitle }));
  }, [signatoryName, signatoryTitle]);

  const letter = useMemo(() => composeLetter(employee, profile, settings ?? {}, choices), [employee, profile, settings, choices]);
  const sheet = useRef<HTMLElement>(null);
  const [copied, markCopied] = useTemporaryFlag(2_500);
  const title = letterTitle(letter);

  const chooseEmployee = (id: string) => {
    const next = employees.find((item) => item.id === id) ?? sampleEmployee;
    setChosenId(id);
    const templateId = allowedTemplate(choices.templateId, next);
    change({
      templateId,
      directText: null,
      ...(templateId !== choices.templateId ? { recipient: templateById(templateId).recipient, customSubject: '' } : {}),
    });
  };

  const copy = async () => {
    if (await copyText(letterPlainText(letter))) {
      markCopied();
      recordLetter(letter, 'Copied to Clipboard');
    } else {
      notify('Failed to copy text', true);
    }
  };

  const download = async () => {
    if (!sheet.current) return;
    try {
      if (await saveTextFile(letterHtml(sheet.current, title), letterFileName(letter), htmlFilter)) {
        recordLetter(letter, 'Downloaded File');
      }
    } catch (failure) {
      notify(failure instanceof Error && failure.message ? failure.message : 'The file could not be saved', true);
    }
  };

  const print = async () => {
    if (!sheet.current) return;
    if ((await printLetter(sheet.current, title)) === 'printed') recordLetter(letter, 'Printed / Saved PDF');
  };

  return (
    <Modal
      wide
      className="letter-modal"
      title="Offline Document & Letter Generator"
      description="Generate official HR letters, certificates, and employment contracts ready to print or export as PDF offline."
      onClose={onClose}
    >
      <div className="letter-dialog">
        <aside className="letter-sidebar">
          <FormField label="Select Employee">
            <select value={employee.id} onChange={(event) => chooseEmployee(event.target.value)} disabled={employees.length === 0}>
              {(employees.length > 0 ? employees : [sampleEmployee]).map((item) => (
                <option key={item.id} value={item.id}>
                  {item.firstName} {item.lastName} ({item.code}) · {item.department}
                </option>
              ))}
            </select>
          </FormField>
          <p className="letter-employee-line">
            {employee.title} · {employee.type}
          </p>

          <fieldset className="letter-templates">
            <legend>Document Template</legend>
            {letterTemplates.map((template) => {
              const blocked = template.statesSalary && !salaryKnown(employee);
              return (
                <button
                  key={template.id}
                  type="button"
                  className="letter-template"
                  aria-pressed={choices.templateId === template.id}
                  disabled={blocked}
                  onClick={() =>
                    change({ templateId: template.id, recipient: template.recipient, customSubject: '', directText: null })
                  }
                >
                  <span className="letter-template-head">
                    <strong>{template.short}</strong>
                    <span className="pill">{template.badge}</span>
                  </span>
                  <small>{blocked ? salaryHidden : template.description}</small>
                </button>
              );
            })}
          </fieldset>

          <div className="letter-pair">
            <FormField label="Letter Date">
              <input type="date" value={choices.letterDate} onChange={(event) => change({ letterDate: event.target.value })} />
            </FormField>
            <FormField label="Reference">
              <input value={letter.reference} onChange={(event) => change({ referenceOverride: event.target.value })} />
            </FormField>
          </div>
          <FormField label="Addressed To / Recipient">
            <input value={choices.recipient} onChange={(event) => change({ recipient: event.target.value })} />
          </FormField>
          {choices.templateId === 'warning_notice' && (
            <FormField label="Incident / Infraction Reason">
              <textarea rows={3} value={choices.warningReason} onChange={(event) => change({ warningReason: event.target.value })} />
            </FormField>
          )}
          {choices.templateId === 'custom_letter' && (
            <>
              <FormField label="Subject Line">
                <input
                  value={choices.customSubject}
                  placeholder={templateById('custom_letter').subject}
                  onChange={(event) => change({ customSubject: event.target.value })}
                />
              </FormField>
              <FormField label="Custom Letter Paragraphs">
                <textarea rows={4} value={choices.customParagraphs} onChange={(event) => change({ customParagraphs: event.target.value })} />
              </FormField>
            </>
          )}

          <fieldset className="letter-signatory">
            <legend>Authorized Signatory (Managing Director)</legend>
            <p className="form-note">App Login: {userName}</p>
            <FormField label="Signatory name">
              <input value={choices.signatoryName} onChange={(event) => change({ signatoryName: event.target.value })} />
            </FormField>
            <FormField label="Signatory title">
              <input value={choices.signatoryTitle} onChange={(event) => change({ signatoryTitle: event.target.value })} />
            </FormField>
          </fieldset>
          <label className="checkbox">
            <input type="checkbox" checked={choices.includeSeal} onChange={(event) => change({ includeSeal: event.target.checked })} />
            Include Official Verification Seal
          </label>

          {choices.directText === null ? (
            <button type="button" className="button ghost wide" onClick={() => change({ directText: letter.paragraphs.join('\n\n') })}>
              <PenLine size={16} aria-hidden="true" />
              Edit Letter Body Directly
            </button>
          ) : (
            <>
              <FormField label="Direct Body Editor (Separate paragraphs with blank lines)">
                <textarea rows={10} value={choices.directText} onChange={(event) => change({ directText: event.target.value })} />
              </FormField>
              <button
                type="button"
                className="button ghost wide"
                onClick={() => {
                  change({ directText: null, customSubject: '' });
                  notify('Reset to standard template wording');
                }}
              >
                <RotateCcw size={16} aria-hidden="true" />
                Reset Standard Text
              </button>
            </>
          )}
        </aside>

        <section className="letter-preview-pane" aria-label="Preview">
          <div className="letter-actions">
            <button type="button" className="button ghost" onClick={() => void copy()}>
              {copied ? <Check size={16} aria-hidden="true" /> : <Copy size={16} aria-hidden="true" />}
              {copied ? 'Copied' : 'Copy Text'}
            </button>
            <button type="button" className="button ghost" onClick={() => void download()}>
              <Download size={16} aria-hidden="true" />
              Download
            </button>
            <button type="button" className="button primary" onClick={() => void print()}>
              <Printer size={16} aria-hidden="true" />
              Print / Save PDF
            </button>
          </div>
          <div className="letter-paper">
            <LetterSheet letter={letter} ref={sheet} />
          </div>
        </section>
      </div>
    </Modal>
  );
}
