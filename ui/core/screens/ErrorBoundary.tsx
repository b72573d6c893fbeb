import { Component, type ErrorInfo, type ReactNode } from 'react';
import { HashRouter } from 'react-router';
import { isKioskLocked } from '../shell/kioskLaunch';
import { ErrorPage } from './ErrorPage';

interface ErrorBoundaryProps {
  children: ReactNode;
}

interface ErrorBoundaryState {
  failure: Error | null;
}

function restart(): void {
  // A window the punch kiosk holds goes back to the kiosk, never into the workspace.
  window.location.hash = isKioskLocked() ? '#/kiosk' : '#/';
  window.location.reload();
}

/** Catches a rendering failure anywhere below it and offers a fresh start at the overview. */
export class WorkspaceErrorBoundary extends Component<ErrorBoundaryProps, ErrorBoundaryState> {
  override state: ErrorBoundaryState = { failure: null };

  static getDerivedStateFromError(error: unknown): ErrorBoundaryState {
    return { failure: error instanceof Error ? error : new Error(String(error)) };
  }

  override componentDidCatch(error: unknown, _info: ErrorInfo): void {
    console.error('Workspace Render Error:', error);
  }

  private readonly recover = (): void => {
    this.setState({ failure: null });
    restart();
  };

  override render(): ReactNode {
    const { failure } = this.state;
    if (!failure) return this.props.children;
    // The boundary sits outside the router, so the page gets a router of its own.
    return (
      <HashRouter>
        <div className="error-screen">
          <ErrorPage
            title="A small pause. A fresh start."
            description="We couldn't open this part of your workspace. Try again or return to your overview."
            detail={failure.message}
            onBack={this.recover}
            onRetry={this.recover}
          />
        </div>
      </HashRouter>
    );
  }
}
