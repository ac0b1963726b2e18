// The square icon button of headers and page tools, labelled by its tooltip.
import type { ButtonHTMLAttributes } from "react";
import { Icon } from "./Icon";
import type { IconName } from "./iconPaths";

export interface ToolButtonProps extends Omit<ButtonHTMLAttributes<HTMLButtonElement>, "children"> {
  icon: IconName;
  label: string;
  active?: boolean;
}

export function ToolButton({ icon, label, active = false, className, ...rest }: ToolButtonProps) {
  const classes = ["tool-icon", active ? "active" : "", className ?? ""].filter(Boolean).join(" ");
  return (
    <button {...rest} type="button" className={classes} title={label} aria-label={label}>
      <Icon name={icon} />
    </button>
  );
}
