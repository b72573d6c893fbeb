export function Footer() {
  return (
    <footer className="shell-footer">
      <span>
        <span className="status-dot" aria-hidden="true" /> All changes saved locally
      </span>
      <span>Made for the people behind the work. ✧</span>
    </footer>
  );
}
