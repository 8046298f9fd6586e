// Placeholder.
#include "qip/seconds.h"

void GenerateSeconds(THistory&) {}
