// The roster table of the "Full Roster" and "Current Focus" tabs: selection, inline edits,
// context menu, drag reordering and the remembered horizontal scroll.
import type { CSSProperties, MouseEvent } from "react";
import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from "react";
import { onDeselect } from "../components/deselect";
import { onPageKeyDown } from "../components/modalStack";
import type { Character, PlannerData } from "../model/plannerTypes";
import type { CharacterActions } from "../actions/characterActions";
import type { PreviewCardHooks } from "./previewAnchor";
import { PreviewLayer } from "./PreviewLayer";
import { RosterHead } from "./RosterHead";
import { rosterTableWidth } from "./rosterLayout";
import { RosterMenu } from "./RosterMenu";
import { RosterRow } from "./RosterRow";
import { SpacerRow, SpacerRows } from "./SpacerRow";
import type { RosterTab } from "./rosterRows";
import { focusHighlightClasses, rosterRows } from "./rosterRows";
import { useInlineCellEdit } from "./useInlineCellEdit";
import { useRowDragReorder } from "./useRowDragReorder";
import { useRowEvents, type RowMenu } from "./useRowEvents";
import { useRowHoverTiming } from "./useRowHoverTiming";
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

const EMPTY_TEXT: Record<RosterTab, string> = {
  "Full Roster": "No characters found. Add a character or paste your Excel roster.",
  "Current Focus": "No characters in Current Focus. Use Add from Roster.",
};

export function RosterTable({ tab, data, actions, onError, rememberScroll, onEdit, preview }: RosterTableProps) {
  const { settings } = data;
  const [selectedId, setSelectedId] = useState("");
  const [clickX, setClickX] = useState(0);
  const [menu, setMenu] = useState<RowMenu | null>(null);
  const [previewSuppressed, setPreviewSuppressed] = useState(false);
  const [scrolledX, setScrolledX] = useState(false);
  const [, setLayoutTick] = useState(0);

  const scrollRef = useRef<HTMLDivElement>(null);
  // The scroller's horizontal offset as last seen; a new scroller starts at 0.
  const shownScrollLeft = useRef(0);
  // The scroll restore reads the data of the latest draw.
  const latestData = useRef(data);
  latestData.current = data;

  const { rows, members, boundaryId } = useMemo(() => rosterRows(data, tab), [data, tab]);
  const { rowWindow, onScroll: onWindowScroll } = useRowWindow(scrollRef, rows.length);
  const focusSet = useMemo(() => new Set(data.focus), [data.focus]);
  const hoverPreview = preview !== undefined && settings.portraitPreview.hover;
  const { edit, editing, editor, startEdit } = useInlineCellEdit({ data, actions, onError });
  const dragMode = tab === "Current Focus" && settings.focusManual && edit === null;
  const { dragId, onDragStart, onDragOver, onDrop, endDrag } = useRowDragReorder(dragMode, actions.reorderFocus);
  const { hover, onRowMouseOver, onRowMouseMove, cancelHover } = useRowHoverTiming(
    hoverPreview,
    settings.portraitPreview.position === "cursor",
    () => setPreviewSuppressed(false),
  );

  const clearSelection = useCallback(() => {
    setSelectedId("");
    setMenu(null);
  }, []);

  useEffect(() => {
    // Capture phase: an Escape that cancels an inline edit is seen here while the edit still runs.
    const stopKeys = onPageKeyDown((event) => {
      if (event.key === "Escape" && !editing()) clearSelection();
    });
    const stopDeselect = onDeselect(clearSelection);
    return () => {
      stopKeys();
      stopDeselect();
    };
  }, [clearSelection, editing]);

  useLayoutEffect(() => {
    // Setting scrollLeft forces a layout even when it does not move, so an offset already shown is left alone.
    const scroller = scrollRef.current;
    const offset = latestData.current.settings.scroll[tab] ?? 0;
    if (!scroller || offset === shownScrollLeft.current) return;
    scroller.scrollLeft = offset;
    shownScrollLeft.current = scroller.scrollLeft;
  }, [tab]);

  useEffect(() => {
    if (!preview) return;
    const onResize = () => setLayoutTick((tick) => tick + 1);
    window.addEventListener("resize", onResize);
    return () => window.removeEventListener("resize", onResize);
  }, [preview]);

  const characterById = (id: string) => data.characters.find((character) => character.id === id);

  const onScroll = () => {
    const scroller = scrollRef.current;
    if (!scroller) return;
    shownScrollLeft.current = scroller.scrollLeft;
    setMenu(null);
    onWindowScroll();
    if (preview) setLayoutTick((tick) => tick + 1);
    setScrolledX(scroller.scrollLeft > 0);
    rememberScroll(tab, scroller.scrollLeft);
  };

  const onAreaClick = (event: MouseEvent<HTMLDivElement>) => {
    if (!(event.target as Element).closest("tbody tr[data-character]")) setSelectedId("");
  };

  const rowEvents = useRowEvents({
    characterById,
    actions,
    onEdit,
    startEdit,
    cancelHover,
    setSelectedId,
    setClickX,
    setMenu,
    setPreviewSuppressed,
  });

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
            onClick={rowEvents.onClick}
            onDoubleClick={rowEvents.onDoubleClick}
            onContextMenu={rowEvents.onContextMenu}
            onKeyDown={rowEvents.onKeyDown}
            onChange={rowEvents.onChange}
            onDragStart={onDragStart}
            onDragOver={onDragOver}
            onDrop={onDrop}
            onDragEnd={endDrag}
            onMouseOver={onRowMouseOver}
            onMouseMove={onRowMouseMove}
            onMouseLeave={cancelHover}
          >
            {rowWindow.start > 0 && <SpacerRows height={rowWindow.topSpace} />}
            {rows.slice(rowWindow.start, rowWindow.end).map((character, drawnIndex) => {
              const inFocus = focusSet.has(character.id);
              const editing = edit !== null && edit.id === character.id;
              return (
                <RosterRow
                  key={character.id}
                  character={character}
                  selected={character.id === selectedId}
                  even={(rowWindow.start + drawnIndex) % 2 === 1}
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
