#include "menus/FPSDisplay.h"

#include <cstdio>

#include "platform/core/Time.h"
#include "platform/ui/Text.h"

void FPSDisplay::on_frame() {
  deltaTime += (rb::Time::unscaled_delta_time() - deltaTime) * 0.1f;
  if (!write) return;
  const float ms = deltaTime * 1000;
  // Before any time has passed there is no rate to show.
  const float fps = deltaTime > 0 ? 1 / deltaTime : 0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f ms (%.0f fps)", static_cast<double>(ms), static_cast<double>(fps));
  write->text = buf;
}
