/*
 * An address counts as a web page only if a host can be cut out of it; that host, in lower case,
 * becomes the label, and the address itself is opened with its spelling unchanged.
 */
#include "form/links.h"

#include <cctype>

namespace {

std::string Lower(std::string Text) {
    for (char& c : Text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return Text;
}

// The host of an http or https address; empty when Address is none.
std::string WebHost(const std::string& Address) {
    // One control character, space, non-ASCII byte or listed sign anywhere refuses the whole
    // address, not just its host.
    for (const unsigned char c : Address)
        if (c <= ' ' || c >= 0x7F || c == '\\' || c == '"' || c == '<' || c == '>') return {};
    const std::string lower = Lower(Address);
    std::size_t start;
    if (lower.starts_with("http://"))
        start = 7;
    else if (lower.starts_with("https://"))
        start = 8;
    else
        return {};
    const std::size_t end = lower.find_first_of("/?#", start);
    std::string authority = lower.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // The user part goes before the port is looked for, since it may hold a colon itself:
    // "u:p@host:80" becomes "host:80", then "host".
    if (const std::size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    if (const std::size_t colon = authority.find(':'); colon != std::string::npos) {
        for (std::size_t i = colon + 1; i < authority.size(); ++i)
            if (!std::isdigit(static_cast<unsigned char>(authority[i]))) return {};
        authority.erase(colon);
    }
    return authority;
}

}  // namespace

TLink LinkOf(const std::string& Address, const char* Default) {
    if (std::string host = WebHost(Address); !host.empty()) return {Address, host};
    return {Default, WebHost(Default)};
}
