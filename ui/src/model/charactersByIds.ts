// Characters picked by id, in the order of the ids; ids of characters that no longer exist are skipped.
import type { Character } from "./plannerTypes";

export function charactersByIds(characters: readonly Character[], ids: readonly string[]): Character[] {
  const byId = new Map(characters.map((character) => [character.id, character]));
  return ids.flatMap((id) => {
    const character = byId.get(id);
    return character ? [character] : [];
  });
}
