// Widths of the roster's frozen columns, left to right; each column's left offset is the sum of those before it.

export const FROZEN_COLUMN_WIDTHS: readonly number[] = [32, 116, 140, 60, 44, 28, 92];
