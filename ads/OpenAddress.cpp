/*
 * Opens the address before logging, so the event carries the outcome and failures are recorded
 * too.
 */
#include "ads/OpenAddress.h"

#include "platform/browser/Browser.h"
#include "platform/core/EventLog.h"

bool open_address(const std::string& address) {
  const bool opened = rb::open_url(address);
  rb::EventLog::emit("link", {{"address", address}, {"opened", opened}});
  return opened;
}
