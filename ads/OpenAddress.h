#pragma once
// Opens a link button's address and writes "link" {"address", "opened"} to
// the event log, so a scripted run can see which address a button sent.
#include <string>

bool open_address(const std::string& address);
