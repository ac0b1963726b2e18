// The owner column: the best character of a class, and how many more there are.
import type { ClassReferenceRow } from "./classReferenceRows";

export function OwnerCell({ row }: { row: ClassReferenceRow }) {
  const { best, count } = row.mine;
  if (!best) return <span className="muted">Missing</span>;
  return (
    <>
      {best.name}
      {count > 1 && (
        <span className="owner-count" title={`${count} characters of this class`}>
          +{count - 1}
        </span>
      )}
    </>
  );
}
