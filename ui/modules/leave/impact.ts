import type { TypeBalance } from './balances';
import type { Holiday } from './holidays';

export interface ImpactLine {
  text: string;
  /** Shown in red between the text and the rest; never blocks the request. */
  warning?: string;
  rest: string;
}

/**
 * What a request of `days` working days does to the balance of its type. Measured against the
 * cap the service will enforce; an uncapped type shows its running total instead. Holidays in
 * the range are named because they count as leave days.
 */
export function impactLine(days: number, balance: TypeBalance, holidays: readonly Holiday[]): ImpactLine {
  const name = balance.type.name;
  const parts: string[] = [];
  let warning: string | undefined;
  if (balance.remaining === null) {
    parts.push(`Current ${name} total: ${balance.approved}d.`);
  } else {
    if (days > balance.remaining) {
      warning = `⚠️ Warning: Exceeds remaining ${name} allowance (${balance.remaining}d available).`;
    }
    parts.push(`Will leave ${balance.remaining - days}d available.`);
  }
  if (holidays.length > 0) {
    parts.push(`Includes holidays counted as leave days: ${holidays.map((holiday) => `${holiday.name} (${holiday.date})`).join(', ')}.`);
  }
  return { text: `This request: ${days} working days (${name}).`, ...(warning ? { warning } : {}), rest: parts.join(' ') };
}
