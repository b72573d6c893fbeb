// The start-up update check waits for the user's "Check for updates on application launch"
// preference, which the client keeps in the web profile's local storage: the main window's page
// is asked for it once it has loaded. Only the stored text "false" turns the check off.
#pragma once

class QWebEnginePage;

namespace nuvelo::desktop {

class UpdateMethods;

// The preference's local-storage key.
inline constexpr char kAutoCheckUpdatesKey[] = "nuvelo_auto_check_updates";

// Starts `updates`' background check after `page` first finished loading, unless the stored
// preference says "false". A page that fails to load cannot say: the check runs. `updates`
// must outlive `page`.
void startUpdateCheckUnlessTurnedOff(QWebEnginePage& page, UpdateMethods& updates);

}  // namespace nuvelo::desktop
