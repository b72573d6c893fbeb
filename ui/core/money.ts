// Amounts travel as whole minor units of the workspace currency; these helpers convert what a
// user types and format what the service stores.

/** Fraction digits of the currency as the platform formats it (2 when it cannot say). */
export function currencyDecimals(currency: string): number {
  try {
    const digits = new Intl.NumberFormat('en', { style: 'currency', currency }).resolvedOptions()
      .maximumFractionDigits;
    return typeof digits === 'number' ? digits : 2;
  } catch {
    return 2;
  }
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
  try {
    return new Intl.NumberFormat('en', { style: 'currency', currency }).format(amount);
  } catch {
    return `${currency} ${amount.toFixed(2)}`;
  }
}
