// The roster table of the "Full Roster" and "Current Focus" tabs: selection, inline edits,
// context menu, drag reordering and the remembered horizontal scroll.
import type { CSSProperties, DragEvent, KeyboardEvent, MouseEvent } from "react";
import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from "react";
import { formatPowerInput } from "../components/PowerInput";
import { parseLevel, parsePower, validateCharacter } from "../model/plannerData";
import type { Character, PlannerData } from "../model/plannerData";
import type { CharacterActions } from "./characterActions";
import type { InlineEditorHandlers, InlineField } from "./InlineEditor";
import type { PreviewCardHooks } from "./previewAnchor";
import { PreviewLayer } from "./PreviewLayer";
import { milestoneCellLevel } from "./rosterColumns";
import { RosterHead } from "./RosterHead";
import { rosterTableWidth } from "./rosterLayout";
import { RosterMenu } from "./RosterMenu";
import { RosterRow } from "./RosterRow";
import { SpacerRow, SpacerRows } from "./SpacerRow";
import type { RosterTab } from "./rosterRows";
import { focusHighlightClasses, rosterRows } from "./rosterRows";
import { useRowWindow } from "./useRowWindow";

export interface RosterTableProps {
  tab: RosterTab;
  data: PlannerData;
  actions: CharacterActions;
  /** Shows a message in the shell's error banner. */
  onError(message: string): void;
  rememberScroll(tab: string, offset: number): void;
  /** Opens the edit-character dialog. */
  onEdit(character: Character): void;
  /** The portrait preview card; without it the portraits keep their own hover cards. */
  preview?: PreviewCardHooks;
}

interface InlineEdit {
  id: string;
  field: InlineField;
  text: string;
}

interface MenuState {
  id: string;
  x: number;
  y: number;
  level: number | null;
}

export interface HoverTarget {
  id: string;
  x: number;
  y: number;
}

const HOVER_DELAY_MS = 300;
const EMPTY_TEXT: Record<RosterTab, string> = {
  "Full Roster": "No characters found. Add a character or paste your Excel roster.",
  "Current Focus": "No characters in Current Focus. Use Add from Roster.",
};

function rowIdOf(target: EventTarget): string {
  const row = (target as Element).closest?.("tr[data-character]");
  return row?.getAttribute("data-character") ?? "";
}

export function RosterTable({ tab, data, actions, onError, rememberScroll, onEdit, preview }: RosterTableProps) {
  const { settings } = data;
  const [selectedId, setSelectedId] = useState("");
  const [clickX, setClickX] = useState(0);
  const [edit, setEditState] = useState<InlineEdit | null>(null);
  const [menu, setMenu] = useState<MenuState | null>(null);
  const [dragId, setDragId] = useState("");
  const [hover, setHover] = useState<HoverTarget | null>(null);
  const [previewSuppressed, setPreviewSuppressed] = useState(false);
  const [scrolledX, setScrolledX] = useState(false);
  const [, setLayoutTick] = useState(0);

  const scrollRef = useRef<HTMLDivElement>(null);
  const editRef = useRef<InlineEdit | null>(null);
  const dragRef = useRef("");
  const hoverRowRef = useRef("");
  const hoverTimerRef = useRef<number | undefined>(undefined);
  const pointerRef = useRef({ x: 0, y: 0 });
  const frameRef = useRef<number | undefined>(undefined);
  // Handlers created once read the latest props through this.
  const latest = useRef({ data, actions, onError });
  latest.current = { data, actions, onError };

  const { rows, members, boundaryId } = useMemo(() => rosterRows(data, tab), [data, tab]);
  const { rowWindow, onScroll: onWindowScroll } = useRowWindow(scrollRef, rows.length);
  const focusSet = useMemo(() => new Set(data.focus), [data.focus]);
  const hoverPreview = preview !== undefined && settings.portraitPreview.hover;
  const dragMode = tab === "Current Focus" && settings.focusManual && edit === null;

  const setEdit = useCallback((next: InlineEdit | null) => {
    editRef.current = next;
    setEditState(next);
  }, []);

  const commitEdit = useCallback((pending: InlineEdit) => {
    const { data: current, actions: currentActions, onError: report } = latest.current;
    const character = current.characters.find((candidate) => candidate.id === pending.id);
    if (!character) return;
    try {
      const changed: Character =
        pending.field === "level"
          ? { ...character, level: parseLevel(pending.text) }
          : { ...character, power: parsePower(pending.text) };
      validateCharacter(changed, current.characters);
      currentActions.upsertCharacter(changed);
    } catch (error) {
      report(error instanceof Error ? error.message : String(error));
    }
  }, []);

  // Enter ends the edit before the editor is removed; the blur that the removal may cause
  // then finds no edit in progress and commits nothing a second time.
  const editor = useMemo<InlineEditorHandlers>(
    () => ({
      change: (text) => {
        if (editRef.current) setEdit({ ...editRef.current, text });
      },
      commit: () => {
        const pending = editRef.current;
        if (!pending) return;
        setEdit(null);
        commitEdit(pending);
      },
      cancel: () => {
        if (editRef.current) setEdit(null);
      },
    }),
    [commitEdit, setEdit],
  );

  const startEdit = (character: Character, field: InlineField) => {
    const value = character[field];
    const text = value === null ? "" : field === "power" ? formatPowerInput(String(value)) : String(value);
    setEdit({ id: character.id, field, text });
  };

  const clearSelection = useCallback(() => {
    setSelectedId("");
    setMenu(null);
  }, []);

  useEffect(() => {
    // Capture phase: an Escape that cancels an inline edit is seen here while the edit still runs.
    const onKey = (event: globalThis.KeyboardEvent) => {
      if (event.key === "Escape" && editRef.current === null) clearSelection();
    };
    document.addEventListener("keydown", onKey, true);
    window.addEventListener("cv.deselect", clearSelection);
    return () => {
      document.removeEventListener("keydown", onKey, true);
      window.removeEventListener("cv.deselect", clearSelection);
    };
  }, [clearSelection]);

  useLayoutEffect(() => {
    const scroller = scrollRef.current;
    if (scroller) scroller.scrollLeft = latest.current.data.settings.scroll[tab] ?? 0;
  }, [tab]);

  useEffect(() => {
    if (!preview) return;
    const onResize = () => setLayoutTick((tick) => tick + 1);
    window.addEventListener("resize", onResize);
    return () => window.removeEventListener("resize", onResize);
  }, [preview]);

  const cancelHover = useCallback(() => {
    hoverRowRef.current = "";
    window.clearTimeout(hoverTimerRef.current);
    if (frameRef.current !== undefined) cancelAnimationFrame(frameRef.current);
    frameRef.current = undefined;
    setHover(null);
  }, []);

  useEffect(() => {
    if (!hoverPreview) cancelHover();
  }, [hoverPreview, cancelHover]);

  useEffect(
    () => () => {
      window.clearTimeout(hoverTimerRef.current);
      if (frameRef.current !== undefined) cancelAnimationFrame(frameRef.current);
    },
    [],
  );

  const characterById = (id: string) => data.characters.find((character) => character.id === id);

  const onScroll = () => {
    const scroller = scrollRef.current;
    if (!scroller) return;
    setMenu(null);
    onWindowScroll();
    if (preview) setLayoutTick((tick) => tick + 1);
    setScrolledX(scroller.scrollLeft > 0);
    rememberScroll(tab, scroller.scrollLeft);
  };

  const onAreaClick = (event: MouseEvent<HTMLDivElement>) => {
    if (!(event.target as Element).closest("tbody tr[data-character]")) setSelectedId("");
  };

  const onRowClick = (event: MouseEvent<HTMLTableSectionElement>) => {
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

  const onRowDoubleClick = (event: MouseEvent<HTMLTableSectionElement>) => {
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

  const onRowContextMenu = (event: MouseEvent<HTMLTableSectionElement>) => {
    const id = rowIdOf(event.target);
    if (!id) return;
    event.preventDefault();
    const cell = (event.target as Element).closest("td[data-milestone]");
    const column = cell?.getAttribute("data-milestone");
    setSelectedId(id);
    setClickX(event.clientX);
    setMenu({ id, x: event.clientX, y: event.clientY, level: column ? milestoneCellLevel(column) : null });
  };

  const onRowKeyDown = (event: KeyboardEvent<HTMLTableSectionElement>) => {
    if (event.key !== "Enter" && event.key !== "F2") return;
    const field = (event.target as Element).getAttribute?.("data-edit-field");
    const character = characterById(rowIdOf(event.target));
    if (!field || !character) return;
    event.preventDefault();
    if (field === "level" || field === "power") startEdit(character, field);
    else onEdit(character);
  };

  const onRowChange = (event: { target: EventTarget }) => {
    const input = event.target as HTMLInputElement;
    const job = input.getAttribute?.("data-job");
    const character = characterById(rowIdOf(input));
    if ((job === "job5" || job === "job6") && character) actions.upsertCharacter({ ...character, [job]: input.checked });
  };

  const onDragStart = (event: DragEvent<HTMLTableSectionElement>) => {
    const id = rowIdOf(event.target);
    if (!dragMode || !id) return;
    dragRef.current = id;
    setDragId(id);
    event.dataTransfer.setData("text/plain", id);
    event.dataTransfer.effectAllowed = "move";
  };

  const endDrag = () => {
    dragRef.current = "";
    setDragId("");
  };

  const onDragOver = (event: DragEvent<HTMLTableSectionElement>) => {
    if (dragMode && rowIdOf(event.target)) event.preventDefault();
  };

  const onDrop = (event: DragEvent<HTMLTableSectionElement>) => {
    const targetId = rowIdOf(event.target);
    if (!dragMode || !targetId) return;
    event.preventDefault();
    const movedId = dragRef.current || event.dataTransfer.getData("text/plain");
    endDrag();
    if (movedId && movedId !== targetId) actions.reorderFocus(movedId, targetId);
  };

  const onRowMouseOver = (event: MouseEvent<HTMLTableSectionElement>) => {
    pointerRef.current = { x: event.clientX, y: event.clientY };
    if (!hoverPreview) return;
    const id = rowIdOf(event.target);
    if (!id || id === hoverRowRef.current) return;
    cancelHover();
    hoverRowRef.current = id;
    hoverTimerRef.current = window.setTimeout(() => {
      setPreviewSuppressed(false);
      setHover({ id, ...pointerRef.current });
    }, HOVER_DELAY_MS);
  };

  const onRowMouseMove = (event: MouseEvent<HTMLTableSectionElement>) => {
    pointerRef.current = { x: event.clientX, y: event.clientY };
    if (!hoverPreview || settings.portraitPreview.position !== "cursor" || frameRef.current !== undefined) return;
    const id = rowIdOf(event.target);
    frameRef.current = requestAnimationFrame(() => {
      frameRef.current = undefined;
      setHover((current) => (current && current.id === id ? { id, ...pointerRef.current } : current));
    });
  };

  const width = rosterTableWidth(settings.columns);
  const tableStyle = { width, minWidth: width, "--header-height": `${settings.columns.header}px` } as CSSProperties;
  const menuCharacter = menu ? characterById(menu.id) : undefined;
  const shownIds = new Set(rows.map((character) => character.id));
  const showPreview = preview !== undefined && !menu && !edit && !dragId && !previewSuppressed;

  return (
    <>
      <div
        ref={scrollRef}
        className={scrolledX ? "table-scroll roster-scroll scrolled-x" : "table-scroll roster-scroll"}
        onScroll={onScroll}
        onClick={onAreaClick}
      >
        <table className="roster" style={tableStyle}>
          <RosterHead columns={settings.columns} />
          <tbody
            onClick={onRowClick}
            onDoubleClick={onRowDoubleClick}
            onContextMenu={onRowContextMenu}
            onKeyDown={onRowKeyDown}
            onChange={onRowChange}
            onDragStart={onDragStart}
            onDragOver={onDragOver}
            onDrop={onDrop}
            onDragEnd={endDrag}
            onMouseOver={onRowMouseOver}
            onMouseMove={onRowMouseMove}
            onMouseLeave={cancelHover}
          >
            {rowWindow.start > 0 && <SpacerRows height={rowWindow.topSpace} />}
            {rows.slice(rowWindow.start, rowWindow.end).map((character) => {
              const inFocus = focusSet.has(character.id);
              const editing = edit !== null && edit.id === character.id;
              return (
                <RosterRow
                  key={character.id}
                  character={character}
                  selected={character.id === selectedId}
                  inFocus={inFocus}
                  contributes={members.has(character.id)}
                  boundary={character.id === boundaryId}
                  highlightClass={focusHighlightClasses(settings.focusHighlights, inFocus)}
                  showStar={inFocus && settings.focusHighlights.star}
                  portraitHoverCard={!hoverPreview}
                  draggable={dragMode}
                  editField={editing ? edit.field : null}
                  editText={editing ? edit.text : ""}
                  editor={editor}
                />
              );
            })}
            {rowWindow.end < rows.length && <SpacerRow height={rowWindow.bottomSpace} />}
          </tbody>
        </table>
        {rows.length === 0 && <div className="empty-state">{EMPTY_TEXT[tab]}</div>}
      </div>
      {menu && menuCharacter && (
        <RosterMenu
          character={menuCharacter}
          x={menu.x}
          y={menu.y}
          level={menu.level}
          focus={data.focus}
          manualOrder={tab === "Current Focus" && settings.focusManual}
          actions={actions}
          onEdit={onEdit}
          onClose={() => setMenu(null)}
        />
      )}
      {showPreview && (
        <PreviewLayer
          hooks={preview}
          scroller={scrollRef.current}
          settings={settings}
          hover={hover && shownIds.has(hover.id) ? hover : null}
          hoverCharacter={hover ? characterById(hover.id) : undefined}
          selectedCharacter={selectedId && shownIds.has(selectedId) ? characterById(selectedId) : undefined}
          clickX={clickX}
        />
      )}
    </>
  );
}
