// The roster body's delegated events: one handler per event on the table body finds the row
// (and the cell) from the event's target, so a row draws no handlers of its own.
import type { KeyboardEvent, MouseEvent } from "react";
import type { CharacterActions } from "../actions/characterActions";
import { jobColumn, milestoneColumnLevel } from "../model/milestones";
import type { Character } from "../model/plannerTypes";
import type { InlineField } from "./InlineEditor";
import { rowIdOf } from "./rowIdOf";

export interface RowMenu {
  id: string;
  x: number;
  y: number;
  level: number | null;
}

export interface RowEventContext {
  characterById(id: string): Character | undefined;
  actions: CharacterActions;
  /** Opens the edit-character dialog. */
  onEdit(character: Character): void;
  startEdit(character: Character, field: InlineField): void;
  cancelHover(): void;
  setSelectedId(update: string | ((current: string) => string)): void;
  setClickX(x: number): void;
  setMenu(menu: RowMenu): void;
  setPreviewSuppressed(suppressed: boolean): void;
}

export interface RowEvents {
  onClick(event: MouseEvent<HTMLTableSectionElement>): void;
  onDoubleClick(event: MouseEvent<HTMLTableSectionElement>): void;
  onContextMenu(event: MouseEvent<HTMLTableSectionElement>): void;
  onKeyDown(event: KeyboardEvent<HTMLTableSectionElement>): void;
  onChange(event: { target: EventTarget }): void;
}

export function useRowEvents(context: RowEventContext): RowEvents {
  const { characterById, actions, onEdit, startEdit, cancelHover } = context;
  const { setSelectedId, setClickX, setMenu, setPreviewSuppressed } = context;

  const onClick = (event: MouseEvent<HTMLTableSectionElement>) => {
    const id = rowIdOf(event.target);
    if (!id) return;
    const target = event.target as Element;
    if (target.closest('[data-action="equipment"]')) {
      actions.openEquipment(id);
      return;
    }
    if (target.closest("input, button, .inline-editor")) return;
    setPreviewSuppressed(false);
    setClickX(event.clientX);
    setSelectedId((current) => (current === id ? "" : id));
  };

  const onDoubleClick = (event: MouseEvent<HTMLTableSectionElement>) => {
    const character = characterById(rowIdOf(event.target));
    if (!character) return;
    const target = event.target as Element;
    const inlineField = target.closest("[data-edit-field]")?.getAttribute("data-edit-field");
    if (inlineField === "level" || inlineField === "power") {
      startEdit(character, inlineField);
      return;
    }
    if (target.closest(".level-cell, .equipment-cell, .power-cell, .job-cell, input, button, .inline-editor")) return;
    cancelHover();
    setPreviewSuppressed(true);
    onEdit(character);
  };

  const onContextMenu = (event: MouseEvent<HTMLTableSectionElement>) => {
    const id = rowIdOf(event.target);
    if (!id) return;
    event.preventDefault();
    const cell = (event.target as Element).closest("td[data-milestone]");
    const column = cell?.getAttribute("data-milestone");
    setSelectedId(id);
    setClickX(event.clientX);
    setMenu({ id, x: event.clientX, y: event.clientY, level: column ? milestoneColumnLevel(column) : null });
  };

  const onKeyDown = (event: KeyboardEvent<HTMLTableSectionElement>) => {
    if (event.key !== "Enter" && event.key !== "F2") return;
    const field = (event.target as Element).getAttribute?.("data-edit-field");
    const character = characterById(rowIdOf(event.target));
    if (!field || !character) return;
    event.preventDefault();
    if (field === "level" || field === "power") startEdit(character, field);
    else onEdit(character);
  };

  const onChange = (event: { target: EventTarget }) => {
    const input = event.target as HTMLInputElement;
    const job = jobColumn(input.getAttribute?.("data-job"));
    const character = characterById(rowIdOf(input));
    if (job && character) actions.upsertCharacter({ ...character, [job.column]: input.checked });
  };

  return { onClick, onDoubleClick, onContextMenu, onKeyDown, onChange };
}
