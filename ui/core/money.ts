// Amounts travel as whole minor units of the workspace currency; these helpers convert what a
// user types and format what the service stores.

// One formatter per currency: building an Intl formatter costs far more than using one, and a
// list of thousands of amounts would otherwise build one per amount, twice.
const formatters = new Map<string, Intl.NumberFormat | null>();

function currencyFormatter(currency: string): Intl.NumberFormat | null {
  let formatter = formatters.get(currency);
  if (formatter === undefined) {
    try {
      formatter = new Intl.NumberFormat('en', { style: 'currency', currency });
    } catch {
      formatter = null;
    }
    formatters.set(currency, formatter);
  }
  return formatter;
}

/** Fraction digits of the currency as the platform formats it (2 when it cannot say). */
export function currencyDecimals(currency: string): number {
  const digits = currencyFormatter(currency)?.resolvedOptions().maximumFractionDigits;
  return typeof digits === 'number' ? digits : 2;
}

/** Converts a typed major-unit amount ("12.5") into integer minor units (1250 for LKR). */
export function parseMinorUnits(text: string, currency: string): number {
  const decimals = currencyDecimals(currency);
  const match = /^(\d+)(?:\.(\d*))?$/.exec(text);
  const fraction = match?.[2] ?? '';
  if (!match || fraction.length > decimals) {
    throw new Error(`Enter a non-negative amount with at most ${decimals} decimal places`);
  }
  const whole = BigInt(match[1] ?? '0');
  const minor = whole * 10n ** BigInt(decimals) + BigInt(fraction.padEnd(decimals, '0') || '0');
  if (minor > BigInt(Number.MAX_SAFE_INTEGER)) throw new Error('The amount is too large');
  return Number(minor);
}

/** The English currency format of an amount held in minor units. */
export function formatMoney(minorUnits: number, currency: string): string {
  const amount = minorUnits / 10 ** currencyDecimals(currency);
  const formatter = currencyFormatter(currency);
  return formatter ? formatter.format(amount) : `${currency} ${amount.toFixed(2)}`;
}

/** The integer sum of amounts in minor units. */
export function sumMinorUnits(amounts: Iterable<number>): number {
  let total = 0;
  for (const amount of amounts) total += amount;
  return total;
}

/**
 * Minor units as a plain decimal text with the currency's decimals ("12.50" for 1250 LKR, "5"
 * for 5 JPY), computed in integers: what an amount field shows and a CSV cell holds.
 */
export function minorUnitsText(minorUnits: number, currency: string): string {
  const decimals = currencyDecimals(currency);
  const sign = minorUnits < 0 ? '-' : '';
  const digits = String(Math.abs(Math.trunc(minorUnits))).padStart(decimals + 1, '0');
  if (decimals === 0) return sign + digits;
  return `${sign}${digits.slice(0, -decimals)}.${digits.slice(-decimals)}`;
}

/** A stored major-unit amount (expenses, assets) in minor units, rounded to the nearest unit. */
export function majorToMinorUnits(amount: number, currency: string): number {
  if (!Number.isFinite(amount)) return 0;
  return Math.round(amount * 10 ** currencyDecimals(currency));
}
