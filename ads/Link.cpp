#include "ads/Link.h"

#include "ads/AdSettings.h"
#include "ads/OpenAddress.h"

Link::Link() : r_link(ads_settings::kSiteLink), m_link(ads_settings::kMobileLink), a_link(ads_settings::kStoreLink) {}

void Link::OpenLink() { open_address(m_link); }

// The web build's plug-in path opens the same page; the browser service
// already opens it in a new window there.
void Link::OpenLinkJSPlugin() { open_address(m_link); }
