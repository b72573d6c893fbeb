import '@fontsource-variable/manrope';
import '../styles/scriptFonts.css';
import '../styles/tokens.css';
import '../styles/base.css';
import '../styles/components.css';
import '../styles/screens.css';
import '../styles/shell.css';
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { HashRouter } from 'react-router';
import { startLocalization } from './localization/languageStore';
import { applyZoom, useTextZoomStore } from './localization/textZoomStore';
import { WorkspaceErrorBoundary } from './screens/ErrorBoundary';
import { WorkspaceRoot } from './screens/WorkspaceRoot';
import { followWorkspace } from './session/followWorkspace';
import './stores/moduleStore';
import './stores/notificationStore';
import './stores/profileStore';

// Preferences apply before the first screen draws: text size, theme, language and direction.
applyZoom(useTextZoomStore.getState().zoom);
followWorkspace();

async function start(): Promise<void> {
  await startLocalization();
  const mount = document.getElementById('root');
  if (!mount) return;
  createRoot(mount).render(
    <StrictMode>
      <WorkspaceErrorBoundary>
        <HashRouter>
          <WorkspaceRoot />
        </HashRouter>
      </WorkspaceErrorBoundary>
    </StrictMode>,
  );
}

void start();
