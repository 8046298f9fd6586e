// ANSI (Windows-1251) texts of the program <-> the QStrings of the window.
#pragma once

#include <QString>
#include <string>
#include <string_view>

QString FromAnsi(std::string_view Text);
std::string ToAnsi(const QString& Text);
// A multi-line ANSI text for a text view: CR LF (and a lone CR) become the
// view's line break.
QString FromAnsiLines(std::string_view Text);
