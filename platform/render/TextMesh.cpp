/*
 * Keeps each text mesh listed in a registry from construction until destruction.
 */
#include "platform/render/TextMesh.h"

#include "platform/render/RenderRegistry.h"

namespace rb {

TextMesh::TextMesh() { RenderRegistry<TextMesh>::add(this); }
TextMesh::~TextMesh() { RenderRegistry<TextMesh>::remove(this); }

}  // namespace rb
