// The edits over a plain copy of the data, recording each step and each question asked.
import { defaultPlannerData, type PlannerData } from "../model/plannerData";
import type { DataChange } from "../model/plannerTypes";
import { character } from "../model/testRoster";
import { makeCharacterActions } from "./characterActions";

export function harness(data: PlannerData, answer = true) {
  let current = data;
  const steps: { undoable: boolean }[] = [];
  const questions: string[] = [];
  const actions = makeCharacterActions({
    mutate: (change: DataChange, undoable = true) => {
      const copy = structuredClone(current);
      change(copy);
      current = copy;
      steps.push({ undoable });
    },
    currentData: () => current,
    confirm: async (message) => {
      questions.push(message);
      return answer;
    },
  });
  return { actions, steps, questions, data: () => current };
}

export function roster(...names: string[]): PlannerData {
  const data = defaultPlannerData();
  data.characters = names.map((name) => character(name, "Hero", 200));
  return data;
}
