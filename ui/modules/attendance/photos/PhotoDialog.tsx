import { Modal } from '../../../core/components/Modal';
import { formatDate, zonedFormatter } from '../../../core/dates';
import { safeImageSource } from '../../../core/documents/printDocument';
import type { AuditPhotoRecord } from './photoStore';

export interface PhotoDialogProps {
  photo: AuditPhotoRecord;
  timeZone: string | undefined;
  onClose(): void;
}

export function PhotoDialog({ photo, timeZone, onClose }: PhotoDialogProps) {
  const clock = zonedFormatter(timeZone, { hour: '2-digit', minute: '2-digit', second: '2-digit', hourCycle: 'h23' });
  const panel = (title: string, kind: string, stored: string | undefined, time: string | undefined) => {
    // Only pictures stored as image data are shown; anything else in the device's storage is not a photo.
    const image = safeImageSource(stored) ?? undefined;
    return (
    <figure className="audit-panel">
      <header>
        <strong>{title}</strong>
        <span className={image ? 'pill verified' : 'pill missing'}>{image ? 'Photo Verified' : 'No Photo Captured'}</span>
      </header>
      {image ? (
        <>
          <img src={image} alt={`${title} of ${photo.employeeName}`} width={320} height={240} />
          <figcaption>{`Punched: ${time && Number.isFinite(Date.parse(time)) ? clock.format(Date.parse(time)) : '—'}`}</figcaption>
        </>
      ) : (
        <p className="audit-empty">{`No photo recorded for ${kind}`}</p>
      )}
    </figure>
    );
  };
  return (
    <Modal
      title="Webcam Attendance Audit Snapshot"
      description={`Kiosk camera verification for ${photo.employeeName} (${photo.employeeCode}) on ${formatDate(photo.workDate)}.`}
      wide
      onClose={onClose}
    >
      <div className="audit-panels">
        {panel('Clock In Snapshot', 'Clock In', photo.clockInPhoto, photo.clockInTime)}
        {panel('Clock Out Snapshot', 'Clock Out', photo.clockOutPhoto, photo.clockOutTime)}
      </div>
      <footer className="form-footer">
        <button type="button" className="button primary" onClick={onClose}>
          Close
        </button>
      </footer>
    </Modal>
  );
}
