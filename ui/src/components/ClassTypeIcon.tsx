// The small type icon beside a class name; nothing for a name outside the class table.
import { classTypeOf } from "../model/classType";

export function ClassTypeIcon({ className }: { className: string }) {
  const { label, image } = classTypeOf(className);
  if (!image) return null;
  return <img className="class-type-icon" src={image} alt={label} title={label} />;
}
