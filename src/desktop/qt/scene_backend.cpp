/*
 * Switches Qt Quick to its software backend when OpenGL is unavailable or is itself emulated on
 * the CPU. A throwaway context reports the renderer's name, which is matched against known
 * software renderers. The choice is made through an environment variable, so it must come before
 * Qt Quick picks its backend, yet after the GUI application exists, which the probe needs.
 */
#include "desktop/qt/scene_backend.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

namespace nuvelo::desktop {

namespace {

// GL_RENDERER of a context on this machine, or nullopt when none can be made current.
std::optional<std::string> openGlRenderer() {
  QOffscreenSurface surface;
  surface.create();
  QOpenGLContext context;
  if (!surface.isValid() || !context.create() || !context.makeCurrent(&surface))
    return std::nullopt;
  const auto* name = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
  // Copied while the context is still current, as the text belongs to it; a null name becomes
  // empty and matches no software renderer.
  std::string renderer = name ? name : "";
  context.doneCurrent();
  return renderer;
}

}  // namespace

bool isSoftwareRenderer(std::string_view renderer) {
  std::string lower(renderer);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  constexpr std::string_view kSoftware[] = {"llvmpipe", "softpipe", "software rasterizer",
                                            "swiftshader", "gdi generic"};
  return std::any_of(std::begin(kSoftware), std::end(kSoftware),
                     [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

void chooseSceneBackend() {
  // A backend already set in the environment wins, and the probe is skipped.
  if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND")) return;
  const std::optional<std::string> renderer = openGlRenderer();
  if (!renderer || isSoftwareRenderer(*renderer)) qputenv("QT_QUICK_BACKEND", "software");
}

}  // namespace nuvelo::desktop
