import type { Ref } from 'react';
import type { ComposedLetter } from './composeLetter';
import './letter.css';

export interface LetterSheetProps {
  letter: ComposedLetter;
  ref?: Ref<HTMLElement>;
}

/** The letter on its letterhead: the preview, and what is printed, downloaded and copied. */
export function LetterSheet({ letter, ref }: LetterSheetProps) {
  const closing = [
    letter.registrationNo && `Reg No: ${letter.registrationNo} · `,
    letter.taxId && `Tax ID: ${letter.taxId} · `,
    `Generated securely via Nuvelo HR Offline Edition · Ref: ${letter.reference} · Document is valid without physical alteration.`,
  ]
    .filter(Boolean)
    .join('');
  return (
    <article className="letter-sheet" ref={ref} aria-label="Letter preview">
      <header className="letter-head">
        <div className="letter-brand">
          <div className="letter-logo">
            {letter.logo ? <img src={letter.logo} alt="" /> : <span>{letter.company.charAt(0).toUpperCase()}</span>}
          </div>
          <div className="letter-brand-text">
            <strong className="letter-company">{letter.company}</strong>
            <span className="letter-division">HUMAN RESOURCES DIVISION · PRIVATE &amp; CONFIDENTIAL</span>
            <span className="letter-address">{letter.address}</span>
          </div>
        </div>
        <div className="letter-meta">
          <strong>OFFICIAL DOCUMENT</strong>
          <span>
            REF: <b>{letter.reference}</b>
          </span>
          <span>
            DATE: <b>{letter.date}</b>
          </span>
        </div>
      </header>
      <hr className="letter-rule" />
      <section className="letter-to">
        <span className="letter-label">TO:</span>
        <div>
          <strong>{letter.recipient}</strong>
          {letter.recipientDetail && <span>{letter.recipientDetail}</span>}
        </div>
      </section>
      <p className="letter-subject">SUBJECT: {letter.subject}</p>
      <div className="letter-body">
        {letter.paragraphs.map((paragraph, index) => (
          <p key={index}>{paragraph}</p>
        ))}
      </div>
      <footer className="letter-sign">
        <div>
          <p>Yours sincerely,</p>
          <div className="letter-signature">
            {letter.signature ? <img src={letter.signature} alt="" /> : <span className="letter-script">{letter.signatoryName}</span>}
          </div>
          <strong>{letter.signatoryName}</strong>
          <span>{letter.signatoryTitle}</span>
          <span>{letter.company}</span>
        </div>
        {letter.includeSeal &&
          (letter.seal ? (
            <img className="letter-seal-image" src={letter.seal} alt="" />
          ) : (
            <div className="letter-seal" aria-hidden="true">
              <span>NUVELO HR</span>
              <strong>VERIFIED</strong>
              <span>OFFICIAL SEAL</span>
            </div>
          ))}
      </footer>
      <p className="letter-closing">{closing}</p>
    </article>
  );
}
