// The one error line under the header: the latest failure until dismissed.
export interface ErrorBannerProps {
  text: string;
  onDismiss: () => void;
}

export function ErrorBanner({ text, onDismiss }: ErrorBannerProps) {
  return (
    <div className="error-banner" role="alert">
      <span>{text}</span>
      <button type="button" onClick={onDismiss}>
        Dismiss
      </button>
    </div>
  );
}
