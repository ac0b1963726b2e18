// Each class's type label and type icon, from the class table.
import { CLASS_TABLE } from "./legionRules";

export interface ClassType {
  label: string;
  /** An "/assets/" path, or the empty text when the class has no icon. */
  image: string;
}

const ICON_FOLDER = "/assets/Class Types/";

const BY_TABLE_TYPE: Record<string, ClassType> = {
  Warrior: { label: "Warrior", image: `${ICON_FOLDER}ClassType_Warrior.png` },
  Mage: { label: "Mage", image: `${ICON_FOLDER}ClassType_Magician.png` },
  Archer: { label: "Archer", image: `${ICON_FOLDER}ClassType_Bowman.png` },
  Thief: { label: "Thief", image: `${ICON_FOLDER}ClassType_Thief.png` },
  Pirate: { label: "Pirate", image: `${ICON_FOLDER}ClassType_Pirate.png` },
};

// Xenon's table type is "Thief/Pirate"; it has an icon of its own.
const XENON: ClassType = { label: "Xenon", image: `${ICON_FOLDER}ClassType_Xenon.png` };
const UNKNOWN: ClassType = { label: "Unknown", image: "" };

const TYPE_BY_CLASS = new Map<string, ClassType>(
  CLASS_TABLE.map((entry) => [entry.name, entry.name === "Xenon" ? XENON : (BY_TABLE_TYPE[entry.type] ?? UNKNOWN)]),
);

export function classTypeOf(className: string): ClassType {
  return TYPE_BY_CLASS.get(className) ?? UNKNOWN;
}
