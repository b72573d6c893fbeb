import { FileSignature, type LucideIcon, Stamp } from 'lucide-react';
import { readAsDataUrl } from '../../../core/logo';
import { useWorkspaceStore } from '../../../core/workspaceStore';
import { Field, SectionCard, failureText } from '../parts';
import { SettingsSaveForm, useSettingsTab } from '../settingsTab';
import { ImageActions } from './ImageActions';
import { type LetterImageKind, letterImageProblem, letterImageTypes } from './imageFile';

/** "Letters & Letterhead": legal details, signatory, signature and seal. */
export function LettersTab() {
  const { data } = useSettingsTab();
  const settings = data.settings;
  return (
    <SettingsSaveForm submitLabel="Save letterhead preferences">
      <SectionCard
        icon={FileSignature}
        title="Official HR Letters & Legal Letterhead"
        description="Configure company legal registration, executive signatories, digital signatures, and official seals used on HR documents, certificates, and contracts."
      >
        <div className="settings-grid">
          <Field label="Authorized Signatory Name">
            <input name="signatoryName" maxLength={120} placeholder={data.user.name} defaultValue={settings.signatoryName} />
          </Field>
          <Field label="Authorized Signatory Designation / Title" help='Letters show "Managing Director" while this is empty.'>
            <input
              name="signatoryTitle"
              maxLength={120}
              placeholder="e.g. Managing Director / Head of People"
              defaultValue={settings.signatoryTitle}
            />
          </Field>
          <Field label="Business Registration (PV / BR) Number">
            <input
              name="companyRegistrationNo"
              maxLength={80}
              placeholder="e.g. PV-00249120"
              defaultValue={settings.companyRegistrationNo}
            />
          </Field>
          <Field label="Tax Identification (TIN / VAT) Number">
            <input name="companyTaxId" maxLength={80} placeholder="e.g. 10928374-7000" defaultValue={settings.companyTaxId} />
          </Field>
          <Field label="Official HR Contact Email">
            <input name="companyEmail" type="email" maxLength={120} defaultValue={settings.companyEmail} />
          </Field>
          <Field label="Official Contact Phone">
            <input name="companyPhone" maxLength={40} placeholder="e.g. +94 11 234 5678" defaultValue={settings.companyPhone} />
          </Field>
          <div className="settings-wide">
            <Field label="Official Corporate Website">
              <input name="companyWebsite" maxLength={150} defaultValue={settings.companyWebsite} />
            </Field>
          </div>
        </div>
        <div className="settings-image-cards">
          <LetterImageCard kind="signature" />
          <LetterImageCard kind="seal" />
        </div>
      </SectionCard>
    </SettingsSaveForm>
  );
}

interface ImageCardText {
  title: string;
  line: string;
  icon: LucideIcon;
  chosen: string;
  removed: string;
}

const cardTexts: Readonly<Record<LetterImageKind, ImageCardText>> = {
  signature: {
    title: 'Digital Signature',
    line: 'Embeds on official letter sign-off',
    icon: FileSignature,
    chosen: 'Digital signature selected. Click "Save preferences" below to apply.',
    removed: 'Signature removed. Click Save to apply.',
  },
  seal: {
    title: 'Official Seal / Stamp',
    line: 'Circular embossed seal overlay',
    icon: Stamp,
    chosen: 'Company seal selected. Click "Save preferences" below to apply.',
    removed: 'Seal removed. Click Save to apply.',
  },
};

function LetterImageCard({ kind }: { kind: LetterImageKind }) {
  const { working, onWorkingChange } = useSettingsTab();
  const notify = useWorkspaceStore((state) => state.notify);
  const member = kind === 'signature' ? 'companySignature' : 'companySeal';
  const image = working[member];
  const text = cardTexts[kind];
  const Icon = text.icon;

  const onChosen = async (file: File) => {
    const problem = letterImageProblem(file, kind);
    if (problem) {
      notify(problem, true);
      return;
    }
    try {
      onWorkingChange({ [member]: await readAsDataUrl(file, 'Could not read the image.') });
      notify(text.chosen);
    } catch (failure) {
      notify(failureText(failure, 'Could not read the image.'), true);
    }
  };

  return (
    <div className="settings-image-card" role="group" aria-label={text.title}>
      {image ? (
        <img className="settings-image-preview" src={image} alt={text.title} />
      ) : (
        <span className="settings-image-preview" aria-hidden="true">
          <Icon size={20} />
        </span>
      )}
      <div>
        <strong>{text.title}</strong>
        <p>{text.line}</p>
      </div>
      <ImageActions
        hasImage={image !== ''}
        uploadLabel="Upload PNG"
        changeLabel="Change"
        accept={letterImageTypes.join(',')}
        fileLabel={`${text.title} file`}
        onChosen={onChosen}
        onRemove={() => {
          onWorkingChange({ [member]: '' });
          notify(text.removed);
        }}
      />
    </div>
  );
}
