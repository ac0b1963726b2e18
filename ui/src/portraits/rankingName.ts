// The name that the rankings can be asked for: 1 to 13 ASCII letters and digits.
const RANKING_NAME = /^[A-Za-z0-9]{1,13}$/;

export function rankingName(name: string): string | null {
  const trimmed = name.trim();
  return RANKING_NAME.test(trimmed) ? trimmed : null;
}
