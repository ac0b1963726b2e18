// One interface icon as an inline stroked SVG in the current text colour.
import { ICON_PATHS, type IconName } from "./iconPaths";

export function Icon({ name }: { name: IconName }) {
  return (
    <svg
      viewBox="0 0 24 26"
      width={19}
      height={19}
      fill="none"
      stroke="currentColor"
      strokeWidth={1.7}
      strokeLinecap="round"
      strokeLinejoin="round"
      aria-hidden="true"
    >
      <path d={ICON_PATHS[name]} />
    </svg>
  );
}
