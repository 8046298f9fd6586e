// Paths of the program (the system's names, see platform/path_names.h) <->
// the QStrings of the window's fields and dialogs. Bytes that are no UTF-8
// (a folder named in another code page) travel through a QString as the
// code points U+DC80..U+DCFF, so that a field gives back every name exactly
// as it was put there.
#pragma once

#include <QString>
#include <string>
#include <string_view>

QString FromPath(std::string_view Path);
std::string ToPath(const QString& Text);
