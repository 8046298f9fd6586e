// Placeholder.
#include "qip/export.h"

void ExportQIP(THistory&, const std::string&, int) {}
