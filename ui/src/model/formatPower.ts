// Combat Power as shown in the roster and the compact cards.
const POWER_FORMAT = new Intl.NumberFormat("en-US", { maximumFractionDigits: 0 });

export function formatPower(power: number | null): string {
  return power === null ? "—" : POWER_FORMAT.format(power);
}
