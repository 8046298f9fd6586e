// The two web addresses of the window's link labels.
#pragma once

// lbUrl1 shows the forum site and opens the thread about the Sm@peR client.
inline constexpr const char* kForumSiteText = "forum.example.org";
inline constexpr const char* kForumThreadUrl = "https://forum.example.org/smaper-java";
// lbUrl2 shows and opens the author's web site.
inline constexpr const char* kAuthorSiteUrl = "https://wexlor.example.org/";
