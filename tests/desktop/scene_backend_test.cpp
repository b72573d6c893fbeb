/*
 * Checks that isSoftwareRenderer tells processor-drawn OpenGL from a graphics card by the renderer
 * name alone.
 */
#include "desktop/qt/scene_backend.h"

#include <gtest/gtest.h>

namespace nuvelo::desktop {
namespace {

TEST(SceneBackend, KnowsOpenGlThatDrawsOnTheProcessor) {
  struct Case {
    const char* renderer;
    bool software;
  };
  // LLVM in a name proves nothing: two of the hardware names contain it too. An empty name counts
  // as hardware.
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Google SwiftShader", true},
      {"GDI Generic", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
      {"NVIDIA GeForce GTX 1650/PCIe/SSE2", false},
      {"SVGA3D; build: RELEASE;  LLVM;", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isSoftwareRenderer(c.renderer), c.software) << c.renderer;
}

}  // namespace
}  // namespace nuvelo::desktop
