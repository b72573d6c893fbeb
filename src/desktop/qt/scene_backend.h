// How Qt composites the web views' frames.
//
// Every frame the web engine draws passes once more through Qt's scene graph. Where OpenGL runs
// on the processor (llvmpipe and its kin: machines without a graphics driver, virtual machines,
// remote sessions) that costs about 35 ms of processor time a frame on two threads, so a busy
// spinner or the overview's sweeping clock kept both cores of a small machine busy and slowed
// everything else. There Qt's software scene graph is used instead, which takes the engine's own
// software frames as they are.
#pragma once

#include <string_view>

namespace nuvelo::desktop {

// True when `renderer` (OpenGL's GL_RENDERER text) names an implementation that draws on the
// processor.
bool isSoftwareRenderer(std::string_view renderer);

// Chooses Qt's software scene graph (QT_QUICK_BACKEND=software) when OpenGL cannot be started
// or draws on the processor; a QT_QUICK_BACKEND already set is left as it is. Needs the
// QGuiApplication and must run before the first web view exists.
void chooseSceneBackend();

}  // namespace nuvelo::desktop
