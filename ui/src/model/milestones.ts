// Level milestones of the roster: their columns, map names, icons and labels, and a character's state at each.

import type { Character } from "./plannerTypes";

export const MILESTONE_LEVELS: readonly number[] = [
  60, 70, 100, 120, 140, 150, 160, 180, 200, 205, 210, 215, 220, 225, 230, 235, 240, 245, 250, 255, 260, 265, 270, 275,
  280, 285, 290, 295, 300,
];

/** The job columns: each stands right after its job's level and is offered from that level on. */
export const JOB_COLUMNS = [
  { column: "job5", level: 200, label: "5th" },
  { column: "job6", level: 260, label: "6th" },
] as const;

export type JobColumnEntry = (typeof JOB_COLUMNS)[number];
export type JobColumn = JobColumnEntry["column"];

/** A level column (its level in decimal) or one of the two job columns. */
export type MilestoneColumn = `${number}` | JobColumn;

export function jobColumn(column: string | null | undefined): JobColumnEntry | undefined {
  return JOB_COLUMNS.find((job) => job.column === column);
}

/** The level a column stands for: a job column counts from its job's level. */
export function milestoneColumnLevel(column: string): number {
  return jobColumn(column)?.level ?? Number(column);
}

export const MILESTONE_COLUMNS: readonly MilestoneColumn[] = MILESTONE_LEVELS.flatMap((level): MilestoneColumn[] => {
  const column: MilestoneColumn = `${level}`;
  const job = JOB_COLUMNS.find((entry) => entry.level === level);
  return job ? [column, job.column] : [column];
});

// Keyed by column id; levels below 200 have no entry.
export const MILESTONE_NAMES: Readonly<Partial<Record<string, string>>> = {
  200: "Vanishing Journey",
  job5: "5th Job",
  205: "Reverse City",
  210: "Chu Chu Island",
  215: "Yum Yum Island",
  220: "Lachelein",
  225: "Arcana",
  230: "Morass",
  235: "Esfera",
  240: "Sellas",
  245: "Moonbridge",
  250: "Labyrinth of Suffering",
  255: "Limina",
  260: "Cernium",
  job6: "6th Job",
  265: "Hotel Arcus",
  270: "Odium",
  275: "Shangri-La",
  280: "Arteria",
  285: "Carcion",
  290: "Tallahart",
  295: "Geardock",
  300: "Tynerum",
};

// Keyed by level: where a member grade or a link-skill rank is reached.
export const MILESTONE_LABELS: Readonly<Partial<Record<string, string>>> = {
  60: "Legion Rank B",
  70: "Link Skill Rank 1",
  100: "Legion Rank A",
  120: "Link Skill Rank 2",
  140: "Legion Rank S",
  200: "Legion Rank SS",
  210: "Link Skill Rank 3",
  250: "Legion Rank SSS",
};

const ICONS = "/assets/Milestones/";

// Keyed by column id: the map levels from 200 on and the two job columns.
export const MILESTONE_ICONS: Readonly<Partial<Record<string, string>>> = {
  200: ICONS + "200_vanishing-journey_png.png",
  job5: ICONS + "200_5th_Job_png.png",
  205: ICONS + "205_reverse-city_png.png",
  210: ICONS + "210_chu-chu-island_png.png",
  215: ICONS + "215_yum-yum-island_png.png",
  220: ICONS + "220_lachelein_png.png",
  225: ICONS + "225_arcana_png.png",
  230: ICONS + "230_morass_png.png",
  235: ICONS + "235_esfera_png.png",
  240: ICONS + "240_sellas_png.png",
  245: ICONS + "245_moonbridge_png.png",
  250: ICONS + "250_labyrinth-of-suffering_png.png",
  255: ICONS + "255_limina_png.png",
  260: ICONS + "260_cernium_png.png",
  job6: ICONS + "260_6th_Job_png.png",
  265: ICONS + "265_hotel-arcus_png.png",
  270: ICONS + "270_MapIcon_odium_png.png",
  275: ICONS + "275_MapIcon_Shangri-La_png.png",
  280: ICONS + "280_MapIcon_arteria_png.png",
  285: ICONS + "285_MapIcon_carcion_png.png",
  290: ICONS + "290_MapIcon_tallahart_png.png",
  295: ICONS + "295_MapIcon_Geardock_png.png",
  300: ICONS + "300_MapIcon_Tynerum.png",
};

export interface MilestoneMap {
  level: number;
  name: string;
  image: string;
}

export const MILESTONE_MAPS: readonly MilestoneMap[] = Object.entries(MILESTONE_ICONS)
  .filter(([column]) => /^\d+$/.test(column))
  .map(([column, image]) => ({ level: Number(column), name: MILESTONE_NAMES[column] ?? "", image: image ?? "" }))
  .sort((a, b) => a.level - b.level);

export function milestoneState(character: Character, milestone: number): "complete" | "goal" | "" {
  if (character.level != null && character.level >= milestone) return "complete";
  if (character.goalLevel != null && milestone <= character.goalLevel) return "goal";
  return "";
}

export function milestoneTitle(column: MilestoneColumn): string {
  const levelLine = jobColumn(column) ? "" : `Level ${column}`;
  return [levelLine, MILESTONE_NAMES[column] ?? "", MILESTONE_LABELS[column] ?? ""]
    .filter((line) => line !== "")
    .join("\n");
}

export function milestoneForLevel(level: number | null | undefined): MilestoneMap | null {
  if (level == null || !Number.isFinite(level)) return null;
  let reached: MilestoneMap | null = null;
  for (const map of MILESTONE_MAPS) {
    if (map.level > level) break;
    reached = map;
  }
  return reached;
}
