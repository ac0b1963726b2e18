// Number formats of the Legion summary.
const EN_GROUPING = new Intl.NumberFormat("en", { maximumFractionDigits: 0 });

/** "1,234": the levels still missing and the rank thresholds. */
export function formatGrouped(value: number): string {
  return EN_GROUPING.format(value);
}

/** "12 345": the Legion level, with spaces between the digit groups. */
export function formatLegionLevel(level: number): string {
  return formatGrouped(level).replaceAll(",", " ");
}
