/** "•••• 6789" for an account number longer than 4 characters; shorter ones as they are. */
export function maskAccount(number: string): string {
  return number.length > 4 ? `•••• ${number.slice(-4)}` : number;
}
