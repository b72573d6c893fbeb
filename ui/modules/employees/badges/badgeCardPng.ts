import { decodeImage } from '../../../core/logo';
import type { Employee } from '../../../core/snapshot';
import { badgeQrDataUrl } from './badgeQr';

export const badgeCardWidth = 600;
export const badgeCardHeight = 920;

const ink = '#0f172a';
const blue = '#3b82f6';
const grey = '#64748b';
const bars = [3, 1, 4, 2, 1, 5, 2, 3, 1, 4, 2, 1, 3, 5, 2, 1, 4, 3, 2, 1, 4];
const fontFamily = "'Manrope Variable', 'DejaVu Sans', sans-serif";

function roundedRect(context: CanvasRenderingContext2D, x: number, y: number, width: number, height: number, radius: number) {
  context.beginPath();
  context.moveTo(x + radius, y);
  context.arcTo(x + width, y, x + width, y + height, radius);
  context.arcTo(x + width, y + height, x, y + height, radius);
  context.arcTo(x, y + height, x, y, radius);
  context.arcTo(x, y, x + width, y, radius);
  context.closePath();
}

/** Text centred on the card's middle, shrunk to fit the card when it is too long. */
function centred(context: CanvasRenderingContext2D, text: string, y: number, font: (size: number) => string, size: number, colour: string) {
  let fitted = size;
  context.font = font(fitted);
  while (fitted > 10 && context.measureText(text).width > 520) {
    fitted -= 1;
    context.font = font(fitted);
  }
  context.fillStyle = colour;
  context.fillText(text, 300, y);
}

/** The full ID badge card of an employee as a 600 x 920 PNG. */
export async function badgeCardPng(employee: Employee, company: string): Promise<Blob> {
  if (typeof document.fonts?.ready?.then === 'function') await document.fonts.ready;
  const canvas = document.createElement('canvas');
  canvas.width = badgeCardWidth;
  canvas.height = badgeCardHeight;
  const context = canvas.getContext('2d');
  if (!context) throw new Error('Canvas context not available');
  const qr = await decodeImage(await badgeQrDataUrl(employee.code, 280), 'Failed to load image');

  context.fillStyle = '#ffffff';
  context.fillRect(0, 0, badgeCardWidth, badgeCardHeight);
  context.strokeStyle = '#cbd5e1';
  context.lineWidth = 3;
  context.strokeRect(11.5, 11.5, badgeCardWidth - 23, badgeCardHeight - 23);

  // The lanyard slot.
  roundedRect(context, 255, 32, 90, 16, 8);
  context.fillStyle = '#e2e8f0';
  context.fill();
  context.lineWidth = 2;
  context.stroke();

  context.textAlign = 'center';
  context.textBaseline = 'alphabetic';
  const bold = (size: number) => `bold ${size}px ${fontFamily}`;
  centred(context, company.toUpperCase(), 85, bold, 24, ink);
  centred(context, 'OFFICIAL EMPLOYEE ID PASS', 110, bold, 14, blue);

  context.strokeStyle = '#e2e8f0';
  context.lineWidth = 2;
  context.beginPath();
  context.moveTo(60, 130);
  context.lineTo(540, 130);
  context.stroke();

  context.fillStyle = blue;
  context.beginPath();
  context.arc(300, 200, 46, 0, Math.PI * 2);
  context.fill();
  const initials = `${employee.firstName.trim().charAt(0)}${employee.lastName.trim().charAt(0)}`.toUpperCase();
  context.textBaseline = 'middle';
  centred(context, initials, 202, bold, 34, '#ffffff');
  context.textBaseline = 'alphabetic';

  centred(context, `${employee.firstName} ${employee.lastName}`, 280, bold, 28, ink);
  centred(context, employee.title, 312, (size) => `${size}px ${fontFamily}`, 19, grey);

  const department = employee.department.toUpperCase();
  context.font = bold(14);
  const pillWidth = Math.min(520, context.measureText(department).width + 40);
  roundedRect(context, 300 - pillWidth / 2, 337, pillWidth, 30, 15);
  context.fillStyle = '#eff6ff';
  context.fill();
  centred(context, department, 357, bold, 14, '#1d4ed8');

  context.drawImage(qr, 160, 400, 280, 280);

  centred(context, employee.code, 725, (size) => `bold ${size}px 'DejaVu Sans Mono', monospace`, 30, blue);
  centred(context, 'Hold badge to Punch Kiosk Camera', 755, (size) => `${size}px ${fontFamily}`, 15, grey);

  context.fillStyle = ink;
  let x = 170;
  for (const width of bars) {
    context.fillRect(x, 785, width, 28);
    x += width + 8;
  }

  context.fillStyle = ink;
  context.fillRect(13, 840, badgeCardWidth - 26, badgeCardHeight - 853);
  centred(context, 'SECURE OFFLINE DESKTOP HR VERIFIED', 880, bold, 14, '#ffffff');

  return new Promise((resolve, reject) => {
    canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error('Failed to process image'))), 'image/png');
  });
}
