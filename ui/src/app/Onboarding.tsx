// The first screen while no data folder is chosen.
import { ManagedImage } from "../components/ManagedImage";

export interface OnboardingProps {
  desktop: boolean;
  switching: boolean;
  onChoose: () => void;
}

export function Onboarding({ desktop, switching, onChoose }: OnboardingProps) {
  const label = switching ? "Opening…" : desktop ? "Choose data folder" : "Start browser preview";
  return (
    <main className="onboarding">
      <ManagedImage src="/assets/App Icon/icon_128.png" alt="Corvanel" />
      <h1>Your Legion, organized.</h1>
      <p>Choose a local folder for your roster, equipment, images and five automatic backups.</p>
      <button type="button" className="primary" disabled={switching} onClick={onChoose}>
        {label}
      </button>
      <p className="muted">No account. No automatic sample roster. No API dependency.</p>
    </main>
  );
}
