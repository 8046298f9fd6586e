// The window's two web links.
#pragma once

#include <string>

// Both texts are plain ASCII.
struct TLink {
    std::string Url;   // the address opened
    std::string Host;  // the label's text
};

// A link address from the settings file opens only as a web page: anything
// but an http or https address with a host gives way to Default.
TLink LinkOf(const std::string& Address, const char* Default);
