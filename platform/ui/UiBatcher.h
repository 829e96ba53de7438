#pragma once
// Turns a frame's interface mesh into an overlay batch with as few draws as
// the picture allows: runs of one texture that cover nothing drawn between
// them move together (a column of buttons draws all its panels, then all
// its labels), while anything that overlaps keeps its order, so the result
// looks exactly as drawn in order.
#include "platform/core/Math.h"

namespace rb {

class OverlayBatch;
class UiMeshBuilder;

// `screen` is the space of the mesh (y up), given to the batch as its extent.
void batch_interface(const UiMeshBuilder& mesh, Vec2 screen, OverlayBatch& out);

}  // namespace rb
