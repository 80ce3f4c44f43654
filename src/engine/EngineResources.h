#pragma once

namespace velmar::engine {

// Makes the layer's compiled-in resources (built-in layouts, fragments, images) available.
// The engine is a static library, so its resources are registered explicitly rather than
// by a static initialiser the linker may drop.
void ensureEngineResources();

}  // namespace velmar::engine
