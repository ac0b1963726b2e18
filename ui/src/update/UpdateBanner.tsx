// The bar under the header that offers a found release and shows its download.
import type { UpdateState } from "./updateState";

export interface UpdateBannerProps {
  update: UpdateState;
  dismissed: boolean;
  onInstall(): void;
  onLater(): void;
}

export function UpdateBanner({ update, dismissed, onInstall, onLater }: UpdateBannerProps) {
  if (dismissed) return null;
  if (update.phase === "available") {
    return (
      <div className="update-banner" role="status">
        <span>Corvanel {update.version} is available.</span>
        <button type="button" className="primary" onClick={onInstall}>
          Install and restart
        </button>
        <button type="button" onClick={onLater}>
          Later
        </button>
      </div>
    );
  }
  if (update.phase === "downloading") {
    const progress = update.percent === null ? "…" : ` · ${update.percent}%`;
    return (
      <div className="update-banner" role="status">
        <span>
          Downloading Corvanel {update.version}
          {progress}
        </span>
      </div>
    );
  }
  return null;
}
