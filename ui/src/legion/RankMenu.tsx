// The drop-down that overrides the Legion rank, over a scrim that closes it.
import { LEGION_RANKS } from "../model/legionRules";

interface RankMenuProps {
  rankOverride: number | null;
  suggested: number;
  onChoose(value: number | null): void;
  onClose(): void;
}

export function RankMenu({ rankOverride, suggested, onChoose, onClose }: RankMenuProps) {
  const automatic = suggested < 0 ? "Below Nameless I" : LEGION_RANKS[suggested].name;
  return (
    <>
      <div className="popover-scrim" onClick={onClose} />
      <select
        className="rank-menu"
        aria-label="Change Legion rank"
        autoFocus
        value={rankOverride === null ? "auto" : String(rankOverride)}
        onChange={(event) => {
          const { value } = event.currentTarget;
          onChoose(value === "auto" ? null : Number(value));
          onClose();
        }}
      >
        <option value="auto">{`Automatic · ${automatic}`}</option>
        {LEGION_RANKS.map((rank, index) => (
          <option key={rank.name} value={String(index)}>
            {rank.name}
          </option>
        ))}
      </select>
    </>
  );
}
