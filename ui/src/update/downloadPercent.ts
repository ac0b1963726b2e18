// The download's whole percentage, halves rounded up, from byte counts.

/** Null while the size is unknown (0); never above 100 when more than announced arrives. */
export function downloadPercent(received: number, total: number): number | null {
  if (total === 0) return null;
  // floor(received × 100 / total + ½) in integers: 57/200 is 28.5 exactly, not 28.4999….
  return Math.min(100, Math.floor((received * 200 + total) / (total * 2)));
}
