// The texts that the source and output fields take from their pickers and
// from folders and files dropped onto them.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "form/path_text.h"

class QLineEdit;
class QMimeData;

// The paths (the system's names) of the local files and folders that Mime
// carries; empty when it carries anything else as well.
std::vector<std::string> DroppedPaths(const QMimeData& Mime);

// Lets Field take the drops that Take accepts (it is given the dropped
// paths; Try only asks) and refuse all others, plain text included.
using TPathDrop = std::function<bool(const std::vector<std::string>& Paths, bool Try)>;
void AcceptPathDrops(QLineEdit* Field, TPathDrop Take);
