// Marks that module scripts from the app's own origin run under the content policy.
window.moduleScriptRan = true;
