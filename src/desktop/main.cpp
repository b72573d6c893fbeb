// Process entry: `--version`, `--headless [--data-dir DIR]`, or the desktop windows.
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "desktop/data_dir.h"
#include "desktop/desktop_app.h"
#include "desktop/headless.h"
#include "nuvelo/host.h"

namespace {

struct Options {
  bool version = false;
  bool headless = false;
  std::optional<std::filesystem::path> dataDir;
};

// Arguments it does not know are ignored, and when the data directory is given more than once the
// last one wins.
Options parseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--version") options.version = true;
    if (arg == "--headless") options.headless = true;
    // The extra increment consumes the directory so that it is not read as an option. As the last
    // argument, with no value after it, the switch has no effect.
    if (arg == "--data-dir" && i + 1 < argc) options.dataDir = argv[++i];
    // The prefix is 11 characters long, so "--data-dir=/srv/hr" yields "/srv/hr".
    if (arg.rfind("--data-dir=", 0) == 0) options.dataDir = arg.substr(11);
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  Options options = parseOptions(argc, argv);
  // Answered before the directory search, so the version prints even when no data directory can be
  // determined.
  if (options.version) {
    std::cout << nuvelo::kProductName << ' ' << nuvelo::kProductVersion << '\n';
    return 0;
  }
  std::filesystem::path dataDir;
  try {
    // An explicit directory skips the search altogether; current_path(), which can throw, is then
    // not evaluated.
    dataDir = options.dataDir
                  ? *options.dataDir
                  : nuvelo::desktop::chooseDataDir(std::filesystem::current_path(),
                                                   nuvelo::desktop::roamingDataFolder());
  } catch (const std::exception& error) {
    std::cerr << "Failed to setup app: " << error.what() << std::endl;
    return 1;
  }
  if (options.headless)
    return nuvelo::desktop::runHeadless(dataDir, std::cin, std::cout, std::cerr);
#ifdef NUVELO_WITH_QT
  return nuvelo::desktop::runDesktop(argc, argv, dataDir);
#else
  std::cerr << "Unable to start " << nuvelo::kProductName
            << ": this build has no desktop windows (use --headless)" << std::endl;
  return 1;
#endif
}
