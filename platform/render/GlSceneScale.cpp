// A scene drawn smaller than the window (a render scale below 1) and
// stretched over it (filtered, or its pixels doubled at half the size)
// before the interface is drawn at the window's own size.
#include "platform/render/GlBackendImpl.h"

#include "platform/render/RenderRegistry.h"
#include "platform/render/TextMesh.h"

namespace rb {

float GlBackend::Impl::scene_scale(OverlayContext& ctx, float asked) {
  if (!(asked < 1)) return 1;
  // Text standing in the world (a shot's counter) would blur with it.
  for (TextMesh* t : RenderRegistry<TextMesh>::all())
    if (t->is_active_and_enabled()) return 1;
  // A backdrop is interface drawn under the scene, at the window's size.
  probing = true;
  probed = 0;
  in_overlay = true;
  run_overlays(ctx, true);
  in_overlay = false;
  probing = false;
  if (probed > 0) return 1;
  return std::max(asked, 0.25f);
}

// Through the copy program rather than a filtered blit: a box of it then
// gets exactly the pixels the whole would, so a composed dim can be brought
// up to date box by box without seams.
void GlBackend::Impl::upscale_scene(GLuint into, const OverlayClip* within) {
  glBindFramebuffer(GL_FRAMEBUFFER, into);
  glViewport(0, 0, width, height);
  if (within) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(within->x, within->y, within->width, within->height);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  if (!copy.id) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target_fbo);
    const bool doubled = width == 2 * scene_w && height == 2 * scene_h;
    glBlitFramebuffer(0, 0, scene_w, scene_h, 0, 0, width, height, GL_COLOR_BUFFER_BIT, doubled ? GL_NEAREST : GL_LINEAR);
  } else {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(copy.id);
    bound = nullptr;
    glUniform1i(copy.tex, 0);
    glUniform4f(copy.rect, 1, 1, 0, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, frame_target.color_texture());
    // Twice the size each way is the smaller picture's pixels doubled:
    // sharp, and on software GL a quarter of the filtered cost, which
    // otherwise about matches what the smaller scene saves.
    const bool doubled = width == 2 * scene_w && height == 2 * scene_h;
    const GLint filter = doubled ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glBindVertexArray(copy_vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    stats.draw_calls++;
  }
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, into);
}

}  // namespace rb
