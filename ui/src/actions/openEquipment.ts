// Opens a character's equipment tab, once; a quiet settings change, not an undo step.
import type { PlannerData } from "../model/plannerTypes";
import type { ActionOps } from "./actionOps";

export function openEquipmentTab(draft: PlannerData, id: string): void {
  const { settings } = draft;
  settings.tab = "Equipment";
  if (!settings.equipmentTabs.includes(id)) settings.equipmentTabs.push(id);
  settings.equipmentActive = id;
}

export function openEquipment(ops: ActionOps, id: string): void {
  if (id === "") return;
  ops.mutate((draft) => openEquipmentTab(draft, id), false);
}
