#pragma once
// A button's web link: opens the mobile web site in the system browser. The
// three addresses default to the build's settings; only `m_link` is opened.
#include <string>

#include "platform/core/Component.h"

class Link : public rb::Component {
 public:
  std::string r_link;  // the games web site
  std::string m_link;  // its mobile variant
  std::string a_link;  // an app's page in the mobile app store

  Link();
  void OpenLink();
  void OpenLinkJSPlugin();
};
